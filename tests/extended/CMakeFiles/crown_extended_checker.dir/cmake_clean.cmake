file(REMOVE_RECURSE
  "CMakeFiles/crown_extended_checker.dir/vector_checker.cpp.o"
  "CMakeFiles/crown_extended_checker.dir/vector_checker.cpp.o.d"
  "crown_extended_checker"
  "crown_extended_checker.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_extended_checker.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
