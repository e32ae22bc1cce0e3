file(REMOVE_RECURSE
  "CMakeFiles/crown_soak_tests.dir/soak_test.cpp.o"
  "CMakeFiles/crown_soak_tests.dir/soak_test.cpp.o.d"
  "crown_soak_tests"
  "crown_soak_tests.pdb"
  "crown_soak_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_soak_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
