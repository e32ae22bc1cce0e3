file(REMOVE_RECURSE
  "CMakeFiles/crown_platform_tests.dir/platform/devices_test.cpp.o"
  "CMakeFiles/crown_platform_tests.dir/platform/devices_test.cpp.o.d"
  "CMakeFiles/crown_platform_tests.dir/platform/graphics_test.cpp.o"
  "CMakeFiles/crown_platform_tests.dir/platform/graphics_test.cpp.o.d"
  "CMakeFiles/crown_platform_tests.dir/platform/keyboard_test.cpp.o"
  "CMakeFiles/crown_platform_tests.dir/platform/keyboard_test.cpp.o.d"
  "crown_platform_tests"
  "crown_platform_tests.pdb"
  "crown_platform_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_platform_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
