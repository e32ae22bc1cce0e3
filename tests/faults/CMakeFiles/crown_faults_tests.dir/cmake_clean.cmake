file(REMOVE_RECURSE
  "CMakeFiles/crown_faults_tests.dir/key_flood_test.cpp.o"
  "CMakeFiles/crown_faults_tests.dir/key_flood_test.cpp.o.d"
  "crown_faults_tests"
  "crown_faults_tests.pdb"
  "crown_faults_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_faults_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
