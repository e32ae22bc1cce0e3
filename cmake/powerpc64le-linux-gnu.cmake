# Cross build for 64-bit little-endian POWER (ppc64el), run under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CROWN_CROSS_TRIPLET powerpc64le-linux-gnu)
set(CROWN_CROSS_ARCH ppc64el)
set(CROWN_CROSS_QEMU qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake")
