
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/generated/font_glyphs.cpp" "platform/CMakeFiles/crown_platform.dir/__/generated/font_glyphs.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/__/generated/font_glyphs.cpp.o.d"
  "/work/main/platform/clock.cpp" "platform/CMakeFiles/crown_platform.dir/clock.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/clock.cpp.o.d"
  "/work/main/platform/console.cpp" "platform/CMakeFiles/crown_platform.dir/console.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/console.cpp.o.d"
  "/work/main/platform/coprocessor.cpp" "platform/CMakeFiles/crown_platform.dir/coprocessor.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/coprocessor.cpp.o.d"
  "/work/main/platform/dac.cpp" "platform/CMakeFiles/crown_platform.dir/dac.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/dac.cpp.o.d"
  "/work/main/platform/frame_buffer.cpp" "platform/CMakeFiles/crown_platform.dir/frame_buffer.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/frame_buffer.cpp.o.d"
  "/work/main/platform/graphics.cpp" "platform/CMakeFiles/crown_platform.dir/graphics.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/graphics.cpp.o.d"
  "/work/main/platform/graphics_text.cpp" "platform/CMakeFiles/crown_platform.dir/graphics_text.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/graphics_text.cpp.o.d"
  "/work/main/platform/keyboard.cpp" "platform/CMakeFiles/crown_platform.dir/keyboard.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/keyboard.cpp.o.d"
  "/work/main/platform/ports.cpp" "platform/CMakeFiles/crown_platform.dir/ports.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/ports.cpp.o.d"
  "/work/main/platform/retrace.cpp" "platform/CMakeFiles/crown_platform.dir/retrace.cpp.o" "gcc" "platform/CMakeFiles/crown_platform.dir/retrace.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
