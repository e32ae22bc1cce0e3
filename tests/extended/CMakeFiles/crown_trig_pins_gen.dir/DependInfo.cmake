
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/extended/mpfr_oracle.cpp" "tests/extended/CMakeFiles/crown_trig_pins_gen.dir/mpfr_oracle.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_trig_pins_gen.dir/mpfr_oracle.cpp.o.d"
  "/work/main/tests/extended/trig_pins_gen.cpp" "tests/extended/CMakeFiles/crown_trig_pins_gen.dir/trig_pins_gen.cpp.o" "gcc" "tests/extended/CMakeFiles/crown_trig_pins_gen.dir/trig_pins_gen.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/support/CMakeFiles/crown_extended.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
