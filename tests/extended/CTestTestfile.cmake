# CMake generated Testfile for 
# Source directory: /work/main/tests/extended
# Build directory: /work/main/tests/extended
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/tests/extended/crown_extended_tests[1]_include.cmake")
add_test([=[extended.trig_pins_current]=] "sh" "-c" "\"\$1\" \"\$2\" && \"\$3\" -E compare_files \"\$2\" \"\$4\"" "sh" "/work/main/tests/extended/crown_trig_pins_gen" "/work/main/tests/extended/trig_pins.h" "/usr/bin/cmake" "/work/main/tests/extended/trig_pins.h")
set_tests_properties([=[extended.trig_pins_current]=] PROPERTIES  LABELS "extended" _BACKTRACE_TRIPLES "/work/main/tests/extended/CMakeLists.txt;31;add_test;/work/main/tests/extended/CMakeLists.txt;0;")
add_test([=[extended.vectors_write]=] "/work/main/tests/extended/crown_extended_vectors" "/work/main/tests/extended/vectors.bin" "2000000" "1")
set_tests_properties([=[extended.vectors_write]=] PROPERTIES  FIXTURES_SETUP "extended_vectors" LABELS "extended" _BACKTRACE_TRIPLES "/work/main/tests/extended/CMakeLists.txt;46;add_test;/work/main/tests/extended/CMakeLists.txt;0;")
add_test([=[extended.vectors_check]=] "/work/main/tests/extended/crown_extended_checker" "/work/main/tests/extended/vectors.bin")
set_tests_properties([=[extended.vectors_check]=] PROPERTIES  FIXTURES_REQUIRED "extended_vectors" LABELS "extended" _BACKTRACE_TRIPLES "/work/main/tests/extended/CMakeLists.txt;48;add_test;/work/main/tests/extended/CMakeLists.txt;0;")
add_test([=[extended.vectors_check_aarch64]=] "/usr/bin/qemu-aarch64" "-L" "/usr/aarch64-linux-gnu" "/work/main/tests/extended/aarch64/crown_extended_checker" "/work/main/tests/extended/vectors.bin")
set_tests_properties([=[extended.vectors_check_aarch64]=] PROPERTIES  FIXTURES_REQUIRED "extended_vectors" LABELS "extended" _BACKTRACE_TRIPLES "/work/main/tests/extended/CMakeLists.txt;70;add_test;/work/main/tests/extended/CMakeLists.txt;82;crown_cross_checker;/work/main/tests/extended/CMakeLists.txt;0;")
add_test([=[extended.vectors_check_i686]=] "/usr/bin/qemu-i386" "-L" "/usr/i686-linux-gnu" "/work/main/tests/extended/i686/crown_extended_checker" "/work/main/tests/extended/vectors.bin")
set_tests_properties([=[extended.vectors_check_i686]=] PROPERTIES  FIXTURES_REQUIRED "extended_vectors" LABELS "extended" _BACKTRACE_TRIPLES "/work/main/tests/extended/CMakeLists.txt;70;add_test;/work/main/tests/extended/CMakeLists.txt;87;crown_cross_checker;/work/main/tests/extended/CMakeLists.txt;0;")
