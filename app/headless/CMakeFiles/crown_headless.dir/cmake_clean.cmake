file(REMOVE_RECURSE
  "CMakeFiles/crown_headless.dir/cp437.cpp.o"
  "CMakeFiles/crown_headless.dir/cp437.cpp.o.d"
  "CMakeFiles/crown_headless.dir/gif_file.cpp.o"
  "CMakeFiles/crown_headless.dir/gif_file.cpp.o.d"
  "CMakeFiles/crown_headless.dir/headless_host.cpp.o"
  "CMakeFiles/crown_headless.dir/headless_host.cpp.o.d"
  "CMakeFiles/crown_headless.dir/key_script.cpp.o"
  "CMakeFiles/crown_headless.dir/key_script.cpp.o.d"
  "CMakeFiles/crown_headless.dir/picture_folder.cpp.o"
  "CMakeFiles/crown_headless.dir/picture_folder.cpp.o.d"
  "CMakeFiles/crown_headless.dir/png_file.cpp.o"
  "CMakeFiles/crown_headless.dir/png_file.cpp.o.d"
  "CMakeFiles/crown_headless.dir/screen_capture.cpp.o"
  "CMakeFiles/crown_headless.dir/screen_capture.cpp.o.d"
  "libcrown_headless.a"
  "libcrown_headless.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_headless.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
