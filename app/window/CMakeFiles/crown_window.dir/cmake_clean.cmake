file(REMOVE_RECURSE
  "../../generated/window_icon.cpp"
  "CMakeFiles/crown_window.dir/__/__/generated/window_icon.cpp.o"
  "CMakeFiles/crown_window.dir/__/__/generated/window_icon.cpp.o.d"
  "CMakeFiles/crown_window.dir/scan_map.cpp.o"
  "CMakeFiles/crown_window.dir/scan_map.cpp.o.d"
  "CMakeFiles/crown_window.dir/window_host.cpp.o"
  "CMakeFiles/crown_window.dir/window_host.cpp.o.d"
  "CMakeFiles/crown_window.dir/window_view.cpp.o"
  "CMakeFiles/crown_window.dir/window_view.cpp.o.d"
  "libcrown_window.a"
  "libcrown_window.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_window.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
