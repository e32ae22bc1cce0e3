
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/support/angles_test.cpp" "tests/CMakeFiles/crown_support_tests.dir/support/angles_test.cpp.o" "gcc" "tests/CMakeFiles/crown_support_tests.dir/support/angles_test.cpp.o.d"
  "/work/main/tests/support/screen_clock_test.cpp" "tests/CMakeFiles/crown_support_tests.dir/support/screen_clock_test.cpp.o" "gcc" "tests/CMakeFiles/crown_support_tests.dir/support/screen_clock_test.cpp.o.d"
  "/work/main/tests/support/wide_unsigned_test.cpp" "tests/CMakeFiles/crown_support_tests.dir/support/wide_unsigned_test.cpp.o" "gcc" "tests/CMakeFiles/crown_support_tests.dir/support/wide_unsigned_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
