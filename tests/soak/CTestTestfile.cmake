# CMake generated Testfile for 
# Source directory: /work/main/tests/soak
# Build directory: /work/main/tests/soak
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/tests/soak/crown_soak_tests[1]_include.cmake")
add_test([=[memcheck.headless_run]=] "/usr/bin/valgrind" "--tool=memcheck" "--error-exitcode=1" "--leak-check=full" "--errors-for-leak-kinds=definite,indirect" "/work/main/crown" "--headless" "--clock" "12:00:00.00" "--frames" "/work/main/tests/soak/memcheck/frames" "--trace" "/work/main/tests/soak/memcheck/trace.txt")
set_tests_properties([=[memcheck.headless_run]=] PROPERTIES  LABELS "memcheck" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/main/tests/soak/CMakeLists.txt;10;add_test;/work/main/tests/soak/CMakeLists.txt;0;")
