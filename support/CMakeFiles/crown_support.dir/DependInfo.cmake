
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/support/angles.cpp" "support/CMakeFiles/crown_support.dir/angles.cpp.o" "gcc" "support/CMakeFiles/crown_support.dir/angles.cpp.o.d"
  "/work/main/support/clock_text.cpp" "support/CMakeFiles/crown_support.dir/clock_text.cpp.o" "gcc" "support/CMakeFiles/crown_support.dir/clock_text.cpp.o.d"
  "/work/main/support/screen.cpp" "support/CMakeFiles/crown_support.dir/screen.cpp.o" "gcc" "support/CMakeFiles/crown_support.dir/screen.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/platform/CMakeFiles/crown_platform.dir/DependInfo.cmake"
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
