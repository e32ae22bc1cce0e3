
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/extended/differential_test.cpp" "tests/extended/CMakeFiles/crown_extended_tests.dir/differential_test.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_extended_tests.dir/differential_test.cpp.o.d"
  "/work/main/tests/extended/mpfr_oracle.cpp" "tests/extended/CMakeFiles/crown_extended_tests.dir/mpfr_oracle.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_extended_tests.dir/mpfr_oracle.cpp.o.d"
  "/work/main/tests/extended/mpfr_test.cpp" "tests/extended/CMakeFiles/crown_extended_tests.dir/mpfr_test.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_extended_tests.dir/mpfr_test.cpp.o.d"
  "/work/main/tests/extended/soft_extended_test.cpp" "tests/extended/CMakeFiles/crown_extended_tests.dir/soft_extended_test.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_extended_tests.dir/soft_extended_test.cpp.o.d"
  "/work/main/tests/extended/trig_test.cpp" "tests/extended/CMakeFiles/crown_extended_tests.dir/trig_test.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_extended_tests.dir/trig_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/tests/extended/CMakeFiles/crown_extended_cases.dir/DependInfo.cmake"
  "/work/main/renderer/CMakeFiles/crown_renderer.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
