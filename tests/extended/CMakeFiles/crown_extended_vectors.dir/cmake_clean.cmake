file(REMOVE_RECURSE
  "CMakeFiles/crown_extended_vectors.dir/vector_writer.cpp.o"
  "CMakeFiles/crown_extended_vectors.dir/vector_writer.cpp.o.d"
  "crown_extended_vectors"
  "crown_extended_vectors.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_extended_vectors.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
