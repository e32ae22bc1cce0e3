file(REMOVE_RECURSE
  "CMakeFiles/crown_extended_cases.dir/cases.cpp.o"
  "CMakeFiles/crown_extended_cases.dir/cases.cpp.o.d"
  "CMakeFiles/crown_extended_cases.dir/hardware.cpp.o"
  "CMakeFiles/crown_extended_cases.dir/hardware.cpp.o.d"
  "libcrown_extended_cases.a"
  "libcrown_extended_cases.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_extended_cases.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
