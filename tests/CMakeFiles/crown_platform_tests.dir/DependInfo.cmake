
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/platform/devices_test.cpp" "tests/CMakeFiles/crown_platform_tests.dir/platform/devices_test.cpp.o" "gcc" "tests/CMakeFiles/crown_platform_tests.dir/platform/devices_test.cpp.o.d"
  "/work/main/tests/platform/graphics_test.cpp" "tests/CMakeFiles/crown_platform_tests.dir/platform/graphics_test.cpp.o" "gcc" "tests/CMakeFiles/crown_platform_tests.dir/platform/graphics_test.cpp.o.d"
  "/work/main/tests/platform/keyboard_test.cpp" "tests/CMakeFiles/crown_platform_tests.dir/platform/keyboard_test.cpp.o" "gcc" "tests/CMakeFiles/crown_platform_tests.dir/platform/keyboard_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
