file(REMOVE_RECURSE
  "CMakeFiles/crown_extended_tests.dir/differential_test.cpp.o"
  "CMakeFiles/crown_extended_tests.dir/differential_test.cpp.o.d"
  "CMakeFiles/crown_extended_tests.dir/mpfr_oracle.cpp.o"
  "CMakeFiles/crown_extended_tests.dir/mpfr_oracle.cpp.o.d"
  "CMakeFiles/crown_extended_tests.dir/mpfr_test.cpp.o"
  "CMakeFiles/crown_extended_tests.dir/mpfr_test.cpp.o.d"
  "CMakeFiles/crown_extended_tests.dir/soft_extended_test.cpp.o"
  "CMakeFiles/crown_extended_tests.dir/soft_extended_test.cpp.o.d"
  "CMakeFiles/crown_extended_tests.dir/trig_test.cpp.o"
  "CMakeFiles/crown_extended_tests.dir/trig_test.cpp.o.d"
  "crown_extended_tests"
  "crown_extended_tests.pdb"
  "crown_extended_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_extended_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
