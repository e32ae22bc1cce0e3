
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/fast/fast_caster.cpp" "fast/CMakeFiles/crown_fast.dir/fast_caster.cpp.o" "gcc" "fast/CMakeFiles/crown_fast.dir/fast_caster.cpp.o.d"
  "/work/main/fast/row_pool.cpp" "fast/CMakeFiles/crown_fast.dir/row_pool.cpp.o" "gcc" "fast/CMakeFiles/crown_fast.dir/row_pool.cpp.o.d"
  "/work/main/fast/row_renderer.cpp" "fast/CMakeFiles/crown_fast.dir/row_renderer.cpp.o" "gcc" "fast/CMakeFiles/crown_fast.dir/row_renderer.cpp.o.d"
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
