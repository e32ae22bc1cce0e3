file(REMOVE_RECURSE
  "CMakeFiles/crown_support_tests.dir/support/angles_test.cpp.o"
  "CMakeFiles/crown_support_tests.dir/support/angles_test.cpp.o.d"
  "CMakeFiles/crown_support_tests.dir/support/screen_clock_test.cpp.o"
  "CMakeFiles/crown_support_tests.dir/support/screen_clock_test.cpp.o.d"
  "CMakeFiles/crown_support_tests.dir/support/wide_unsigned_test.cpp.o"
  "CMakeFiles/crown_support_tests.dir/support/wide_unsigned_test.cpp.o.d"
  "crown_support_tests"
  "crown_support_tests.pdb"
  "crown_support_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_support_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
