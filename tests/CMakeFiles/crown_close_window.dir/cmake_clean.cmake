file(REMOVE_RECURSE
  "CMakeFiles/crown_close_window.dir/window/close_window.cpp.o"
  "CMakeFiles/crown_close_window.dir/window/close_window.cpp.o.d"
  "crown_close_window"
  "crown_close_window.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_close_window.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
