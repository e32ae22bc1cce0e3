file(REMOVE_RECURSE
  "CMakeFiles/crown_icongen.dir/icongen.cpp.o"
  "CMakeFiles/crown_icongen.dir/icongen.cpp.o.d"
  "crown_icongen"
  "crown_icongen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_icongen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
