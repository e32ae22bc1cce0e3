
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/generated/window_icon.cpp" "app/window/CMakeFiles/crown_window.dir/__/__/generated/window_icon.cpp.o" "gcc" "app/window/CMakeFiles/crown_window.dir/__/__/generated/window_icon.cpp.o.d"
  "/work/main/app/window/scan_map.cpp" "app/window/CMakeFiles/crown_window.dir/scan_map.cpp.o" "gcc" "app/window/CMakeFiles/crown_window.dir/scan_map.cpp.o.d"
  "/work/main/app/window/window_host.cpp" "app/window/CMakeFiles/crown_window.dir/window_host.cpp.o" "gcc" "app/window/CMakeFiles/crown_window.dir/window_host.cpp.o.d"
  "/work/main/app/window/window_view.cpp" "app/window/CMakeFiles/crown_window.dir/window_view.cpp.o" "gcc" "app/window/CMakeFiles/crown_window.dir/window_view.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/app/headless/CMakeFiles/crown_headless.dir/DependInfo.cmake"
  "/work/main/renderer/CMakeFiles/crown_renderer.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
