# CMake generated Testfile for 
# Source directory: /work/main/tests/faults
# Build directory: /work/main/tests/faults
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/tests/faults/crown_faults_tests[1]_include.cmake")
add_test([=[faults.frames-missing]=] "bash" "/work/main/tests/faults/faults_test.sh" "frames-missing" "/work/main/crown")
set_tests_properties([=[faults.frames-missing]=] PROPERTIES  LABELS "faults" SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;8;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.frames-unwritable]=] "bash" "/work/main/tests/faults/faults_test.sh" "frames-unwritable" "/work/main/crown")
set_tests_properties([=[faults.frames-unwritable]=] PROPERTIES  LABELS "faults" SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;8;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.frames-full]=] "bash" "/work/main/tests/faults/faults_test.sh" "frames-full" "/work/main/crown")
set_tests_properties([=[faults.frames-full]=] PROPERTIES  LABELS "faults" SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;8;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.trace-full]=] "bash" "/work/main/tests/faults/faults_test.sh" "trace-full" "/work/main/crown")
set_tests_properties([=[faults.trace-full]=] PROPERTIES  LABELS "faults" SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;8;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.scripts]=] "bash" "/work/main/tests/faults/faults_test.sh" "scripts" "/work/main/crown")
set_tests_properties([=[faults.scripts]=] PROPERTIES  LABELS "faults" SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;8;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.script-flood]=] "bash" "/work/main/tests/faults/faults_test.sh" "script-flood" "/work/main/crown")
set_tests_properties([=[faults.script-flood]=] PROPERTIES  LABELS "faults" SKIP_RETURN_CODE "77" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;8;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.window.close]=] "bash" "/work/main/tests/faults/window_faults.sh" "close" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[faults.window.close]=] PROPERTIES  LABELS "faults;window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;18;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.window.resize]=] "bash" "/work/main/tests/faults/window_faults.sh" "resize" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[faults.window.resize]=] PROPERTIES  LABELS "faults;window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;18;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
add_test([=[faults.window.flood]=] "bash" "/work/main/tests/faults/window_faults.sh" "flood" "/work/main/crown" "/work/main/tests/crown_close_window")
set_tests_properties([=[faults.window.flood]=] PROPERTIES  LABELS "faults;window" SKIP_RETURN_CODE "77" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/main/tests/faults/CMakeLists.txt;18;add_test;/work/main/tests/faults/CMakeLists.txt;0;")
