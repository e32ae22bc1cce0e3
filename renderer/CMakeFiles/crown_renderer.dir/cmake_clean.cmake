file(REMOVE_RECURSE
  "CMakeFiles/crown_renderer.dir/driver.cpp.o"
  "CMakeFiles/crown_renderer.dir/driver.cpp.o.d"
  "CMakeFiles/crown_renderer.dir/literal_caster.cpp.o"
  "CMakeFiles/crown_renderer.dir/literal_caster.cpp.o.d"
  "CMakeFiles/crown_renderer.dir/projection.cpp.o"
  "CMakeFiles/crown_renderer.dir/projection.cpp.o.d"
  "CMakeFiles/crown_renderer.dir/raycast.cpp.o"
  "CMakeFiles/crown_renderer.dir/raycast.cpp.o.d"
  "CMakeFiles/crown_renderer.dir/scene.cpp.o"
  "CMakeFiles/crown_renderer.dir/scene.cpp.o.d"
  "CMakeFiles/crown_renderer.dir/spans.cpp.o"
  "CMakeFiles/crown_renderer.dir/spans.cpp.o.d"
  "CMakeFiles/crown_renderer.dir/turns.cpp.o"
  "CMakeFiles/crown_renderer.dir/turns.cpp.o.d"
  "libcrown_renderer.a"
  "libcrown_renderer.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_renderer.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
