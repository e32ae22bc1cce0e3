
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/app/headless/cp437.cpp" "app/headless/CMakeFiles/crown_headless.dir/cp437.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/cp437.cpp.o.d"
  "/work/main/app/headless/gif_file.cpp" "app/headless/CMakeFiles/crown_headless.dir/gif_file.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/gif_file.cpp.o.d"
  "/work/main/app/headless/headless_host.cpp" "app/headless/CMakeFiles/crown_headless.dir/headless_host.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/headless_host.cpp.o.d"
  "/work/main/app/headless/key_script.cpp" "app/headless/CMakeFiles/crown_headless.dir/key_script.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/key_script.cpp.o.d"
  "/work/main/app/headless/picture_folder.cpp" "app/headless/CMakeFiles/crown_headless.dir/picture_folder.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/picture_folder.cpp.o.d"
  "/work/main/app/headless/png_file.cpp" "app/headless/CMakeFiles/crown_headless.dir/png_file.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/png_file.cpp.o.d"
  "/work/main/app/headless/screen_capture.cpp" "app/headless/CMakeFiles/crown_headless.dir/screen_capture.cpp.o" "gcc" "app/headless/CMakeFiles/crown_headless.dir/screen_capture.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/renderer/CMakeFiles/crown_renderer.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
