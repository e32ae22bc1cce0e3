
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/renderer/driver_test.cpp" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/driver_test.cpp.o" "gcc" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/driver_test.cpp.o.d"
  "/work/main/tests/renderer/projection_test.cpp" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/projection_test.cpp.o" "gcc" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/projection_test.cpp.o.d"
  "/work/main/tests/renderer/raycast_test.cpp" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/raycast_test.cpp.o" "gcc" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/raycast_test.cpp.o.d"
  "/work/main/tests/renderer/scene_test.cpp" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/scene_test.cpp.o" "gcc" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/scene_test.cpp.o.d"
  "/work/main/tests/renderer/spans_test.cpp" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/spans_test.cpp.o" "gcc" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/spans_test.cpp.o.d"
  "/work/main/tests/renderer/whole_run_test.cpp" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/whole_run_test.cpp.o" "gcc" "tests/CMakeFiles/crown_renderer_tests.dir/renderer/whole_run_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/renderer/CMakeFiles/crown_renderer.dir/DependInfo.cmake"
  "/work/main/app/checks/CMakeFiles/crown_answered_run.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
