
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/generated/golden_screens.cpp" "app/checks/CMakeFiles/crown_checks.dir/__/__/generated/golden_screens.cpp.o" "gcc" "app/checks/CMakeFiles/crown_checks.dir/__/__/generated/golden_screens.cpp.o.d"
  "/work/main/app/checks/bench_environment.cpp" "app/checks/CMakeFiles/crown_checks.dir/bench_environment.cpp.o" "gcc" "app/checks/CMakeFiles/crown_checks.dir/bench_environment.cpp.o.d"
  "/work/main/app/checks/bench_host.cpp" "app/checks/CMakeFiles/crown_checks.dir/bench_host.cpp.o" "gcc" "app/checks/CMakeFiles/crown_checks.dir/bench_host.cpp.o.d"
  "/work/main/app/checks/checked_run.cpp" "app/checks/CMakeFiles/crown_checks.dir/checked_run.cpp.o" "gcc" "app/checks/CMakeFiles/crown_checks.dir/checked_run.cpp.o.d"
  "/work/main/app/checks/golden.cpp" "app/checks/CMakeFiles/crown_checks.dir/golden.cpp.o" "gcc" "app/checks/CMakeFiles/crown_checks.dir/golden.cpp.o.d"
  "/work/main/app/checks/verify_host.cpp" "app/checks/CMakeFiles/crown_checks.dir/verify_host.cpp.o" "gcc" "app/checks/CMakeFiles/crown_checks.dir/verify_host.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/app/checks/CMakeFiles/crown_answered_run.dir/DependInfo.cmake"
  "/work/main/app/headless/CMakeFiles/crown_headless.dir/DependInfo.cmake"
  "/work/main/fast/CMakeFiles/crown_fast.dir/DependInfo.cmake"
  "/work/main/renderer/CMakeFiles/crown_renderer.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
