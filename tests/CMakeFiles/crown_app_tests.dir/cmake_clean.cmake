file(REMOVE_RECURSE
  "CMakeFiles/crown_app_tests.dir/app/gif_file_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/gif_file_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/golden_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/golden_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/headless_run_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/headless_run_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/key_script_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/key_script_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/options_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/options_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/picture_folder_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/picture_folder_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/process_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/process_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/scan_map_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/scan_map_test.cpp.o.d"
  "CMakeFiles/crown_app_tests.dir/app/window_view_test.cpp.o"
  "CMakeFiles/crown_app_tests.dir/app/window_view_test.cpp.o.d"
  "crown_app_tests"
  "crown_app_tests.pdb"
  "crown_app_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_app_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
