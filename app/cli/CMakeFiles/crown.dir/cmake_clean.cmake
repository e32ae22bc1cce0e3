file(REMOVE_RECURSE
  "../../crown"
  "../../crown.pdb"
  "CMakeFiles/crown.dir/main.cpp.o"
  "CMakeFiles/crown.dir/main.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
