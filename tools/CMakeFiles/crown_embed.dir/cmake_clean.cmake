file(REMOVE_RECURSE
  "CMakeFiles/crown_embed.dir/embed_files.cpp.o"
  "CMakeFiles/crown_embed.dir/embed_files.cpp.o.d"
  "crown_embed"
  "crown_embed.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_embed.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
