file(REMOVE_RECURSE
  "CMakeFiles/crown_renderer_tests.dir/renderer/driver_test.cpp.o"
  "CMakeFiles/crown_renderer_tests.dir/renderer/driver_test.cpp.o.d"
  "CMakeFiles/crown_renderer_tests.dir/renderer/projection_test.cpp.o"
  "CMakeFiles/crown_renderer_tests.dir/renderer/projection_test.cpp.o.d"
  "CMakeFiles/crown_renderer_tests.dir/renderer/raycast_test.cpp.o"
  "CMakeFiles/crown_renderer_tests.dir/renderer/raycast_test.cpp.o.d"
  "CMakeFiles/crown_renderer_tests.dir/renderer/scene_test.cpp.o"
  "CMakeFiles/crown_renderer_tests.dir/renderer/scene_test.cpp.o.d"
  "CMakeFiles/crown_renderer_tests.dir/renderer/spans_test.cpp.o"
  "CMakeFiles/crown_renderer_tests.dir/renderer/spans_test.cpp.o.d"
  "CMakeFiles/crown_renderer_tests.dir/renderer/whole_run_test.cpp.o"
  "CMakeFiles/crown_renderer_tests.dir/renderer/whole_run_test.cpp.o.d"
  "crown_renderer_tests"
  "crown_renderer_tests.pdb"
  "crown_renderer_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_renderer_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
