file(REMOVE_RECURSE
  "../generated/font_glyphs.cpp"
  "CMakeFiles/crown_platform.dir/__/generated/font_glyphs.cpp.o"
  "CMakeFiles/crown_platform.dir/__/generated/font_glyphs.cpp.o.d"
  "CMakeFiles/crown_platform.dir/clock.cpp.o"
  "CMakeFiles/crown_platform.dir/clock.cpp.o.d"
  "CMakeFiles/crown_platform.dir/console.cpp.o"
  "CMakeFiles/crown_platform.dir/console.cpp.o.d"
  "CMakeFiles/crown_platform.dir/coprocessor.cpp.o"
  "CMakeFiles/crown_platform.dir/coprocessor.cpp.o.d"
  "CMakeFiles/crown_platform.dir/dac.cpp.o"
  "CMakeFiles/crown_platform.dir/dac.cpp.o.d"
  "CMakeFiles/crown_platform.dir/frame_buffer.cpp.o"
  "CMakeFiles/crown_platform.dir/frame_buffer.cpp.o.d"
  "CMakeFiles/crown_platform.dir/graphics.cpp.o"
  "CMakeFiles/crown_platform.dir/graphics.cpp.o.d"
  "CMakeFiles/crown_platform.dir/graphics_text.cpp.o"
  "CMakeFiles/crown_platform.dir/graphics_text.cpp.o.d"
  "CMakeFiles/crown_platform.dir/keyboard.cpp.o"
  "CMakeFiles/crown_platform.dir/keyboard.cpp.o.d"
  "CMakeFiles/crown_platform.dir/ports.cpp.o"
  "CMakeFiles/crown_platform.dir/ports.cpp.o.d"
  "CMakeFiles/crown_platform.dir/retrace.cpp.o"
  "CMakeFiles/crown_platform.dir/retrace.cpp.o.d"
  "libcrown_platform.a"
  "libcrown_platform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
