file(REMOVE_RECURSE
  "CMakeFiles/crown_extended.dir/extended_trig.cpp.o"
  "CMakeFiles/crown_extended.dir/extended_trig.cpp.o.d"
  "libcrown_extended.a"
  "libcrown_extended.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_extended.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
