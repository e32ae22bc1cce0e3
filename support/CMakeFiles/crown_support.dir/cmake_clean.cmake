file(REMOVE_RECURSE
  "CMakeFiles/crown_support.dir/angles.cpp.o"
  "CMakeFiles/crown_support.dir/angles.cpp.o.d"
  "CMakeFiles/crown_support.dir/clock_text.cpp.o"
  "CMakeFiles/crown_support.dir/clock_text.cpp.o.d"
  "CMakeFiles/crown_support.dir/screen.cpp.o"
  "CMakeFiles/crown_support.dir/screen.cpp.o.d"
  "libcrown_support.a"
  "libcrown_support.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_support.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
