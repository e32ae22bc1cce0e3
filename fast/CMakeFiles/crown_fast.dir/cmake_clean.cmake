file(REMOVE_RECURSE
  "CMakeFiles/crown_fast.dir/fast_caster.cpp.o"
  "CMakeFiles/crown_fast.dir/fast_caster.cpp.o.d"
  "CMakeFiles/crown_fast.dir/row_pool.cpp.o"
  "CMakeFiles/crown_fast.dir/row_pool.cpp.o.d"
  "CMakeFiles/crown_fast.dir/row_renderer.cpp.o"
  "CMakeFiles/crown_fast.dir/row_renderer.cpp.o.d"
  "libcrown_fast.a"
  "libcrown_fast.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_fast.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
