
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/app/gif_file_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/gif_file_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/gif_file_test.cpp.o.d"
  "/work/main/tests/app/golden_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/golden_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/golden_test.cpp.o.d"
  "/work/main/tests/app/headless_run_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/headless_run_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/headless_run_test.cpp.o.d"
  "/work/main/tests/app/key_script_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/key_script_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/key_script_test.cpp.o.d"
  "/work/main/tests/app/options_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/options_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/options_test.cpp.o.d"
  "/work/main/tests/app/picture_folder_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/picture_folder_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/picture_folder_test.cpp.o.d"
  "/work/main/tests/app/process_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/process_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/process_test.cpp.o.d"
  "/work/main/tests/app/scan_map_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/scan_map_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/scan_map_test.cpp.o.d"
  "/work/main/tests/app/window_view_test.cpp" "tests/CMakeFiles/crown_app_tests.dir/app/window_view_test.cpp.o" "gcc" "tests/CMakeFiles/crown_app_tests.dir/app/window_view_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/app/cli/CMakeFiles/crown_cli.dir/DependInfo.cmake"
  "/work/main/app/checks/CMakeFiles/crown_checks.dir/DependInfo.cmake"
  "/work/main/app/checks/CMakeFiles/crown_answered_run.dir/DependInfo.cmake"
  "/work/main/fast/CMakeFiles/crown_fast.dir/DependInfo.cmake"
  "/work/main/app/window/CMakeFiles/crown_window.dir/DependInfo.cmake"
  "/work/main/app/headless/CMakeFiles/crown_headless.dir/DependInfo.cmake"
  "/work/main/renderer/CMakeFiles/crown_renderer.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
