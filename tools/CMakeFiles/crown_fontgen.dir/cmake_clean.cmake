file(REMOVE_RECURSE
  "CMakeFiles/crown_fontgen.dir/fontgen.cpp.o"
  "CMakeFiles/crown_fontgen.dir/fontgen.cpp.o.d"
  "crown_fontgen"
  "crown_fontgen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_fontgen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
