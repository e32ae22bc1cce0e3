# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/tests/crown_platform_tests[1]_include.cmake")
include("/work/main/tests/crown_support_tests[1]_include.cmake")
include("/work/main/tests/crown_renderer_tests[1]_include.cmake")
include("/work/main/tests/crown_fast_tests[1]_include.cmake")
include("/work/main/tests/crown_app_tests[1]_include.cmake")
add_test([=[window.no_display]=] "bash" "/work/main/tests/window/window_test.sh" "no-display" "/work/main/crown")
set_tests_properties([=[window.no_display]=] PROPERTIES  LABELS "window" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;44;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[window.full]=] "bash" "/work/main/tests/window/window_test.sh" "full" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[window.full]=] PROPERTIES  LABELS "window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;62;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[window.close]=] "bash" "/work/main/tests/window/window_test.sh" "close" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[window.close]=] PROPERTIES  LABELS "window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;62;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[window.break]=] "bash" "/work/main/tests/window/window_test.sh" "break" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[window.break]=] PROPERTIES  LABELS "window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;62;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[window.size]=] "bash" "/work/main/tests/window/window_test.sh" "size" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[window.size]=] PROPERTIES  LABELS "window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;62;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[layout.parts]=] "bash" "/work/main/tests/layout/check_layout.sh" "/work/main")
set_tests_properties([=[layout.parts]=] PROPERTIES  LABELS "layout" SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;82;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[layout.format]=] "bash" "/work/main/tests/layout/check_format.sh" "/work/main")
set_tests_properties([=[layout.format]=] PROPERTIES  LABELS "layout" SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;84;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[packaging.manpage]=] "bash" "/work/main/tests/packaging/check_files.sh" "/work/main" "manpage")
set_tests_properties([=[packaging.manpage]=] PROPERTIES  LABELS "packaging" SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;91;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[packaging.desktop]=] "bash" "/work/main/tests/packaging/check_files.sh" "/work/main" "desktop")
set_tests_properties([=[packaging.desktop]=] PROPERTIES  LABELS "packaging" SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;91;add_test;/work/main/tests/CMakeLists.txt;0;")
add_test([=[packaging.metainfo]=] "bash" "/work/main/tests/packaging/check_files.sh" "/work/main" "metainfo")
set_tests_properties([=[packaging.metainfo]=] PROPERTIES  LABELS "packaging" SKIP_RETURN_CODE "77" _BACKTRACE_TRIPLES "/work/main/tests/CMakeLists.txt;91;add_test;/work/main/tests/CMakeLists.txt;0;")
subdirs("extended")
subdirs("faults")
subdirs("soak")
