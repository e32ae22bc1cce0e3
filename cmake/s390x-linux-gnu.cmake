# Cross build for IBM Z (s390x, big-endian), run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CROWN_CROSS_TRIPLET s390x-linux-gnu)
set(CROWN_CROSS_ARCH s390x)
set(CROWN_CROSS_QEMU qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake")
