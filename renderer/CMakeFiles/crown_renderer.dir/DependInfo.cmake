
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/renderer/driver.cpp" "renderer/CMakeFiles/crown_renderer.dir/driver.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/driver.cpp.o.d"
  "/work/main/renderer/literal_caster.cpp" "renderer/CMakeFiles/crown_renderer.dir/literal_caster.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/literal_caster.cpp.o.d"
  "/work/main/renderer/projection.cpp" "renderer/CMakeFiles/crown_renderer.dir/projection.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/projection.cpp.o.d"
  "/work/main/renderer/raycast.cpp" "renderer/CMakeFiles/crown_renderer.dir/raycast.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/raycast.cpp.o.d"
  "/work/main/renderer/scene.cpp" "renderer/CMakeFiles/crown_renderer.dir/scene.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/scene.cpp.o.d"
  "/work/main/renderer/spans.cpp" "renderer/CMakeFiles/crown_renderer.dir/spans.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/spans.cpp.o.d"
  "/work/main/renderer/turns.cpp" "renderer/CMakeFiles/crown_renderer.dir/turns.cpp.o" "gcc" "renderer/CMakeFiles/crown_renderer.dir/turns.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/support/CMakeFiles/crown_support.dir/DependInfo.cmake"
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
