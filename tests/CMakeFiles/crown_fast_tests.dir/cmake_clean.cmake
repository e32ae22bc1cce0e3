file(REMOVE_RECURSE
  "CMakeFiles/crown_fast_tests.dir/fast/fast_renderer_test.cpp.o"
  "CMakeFiles/crown_fast_tests.dir/fast/fast_renderer_test.cpp.o.d"
  "CMakeFiles/crown_fast_tests.dir/fast/row_pool_test.cpp.o"
  "CMakeFiles/crown_fast_tests.dir/fast/row_pool_test.cpp.o.d"
  "crown_fast_tests"
  "crown_fast_tests.pdb"
  "crown_fast_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_fast_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
