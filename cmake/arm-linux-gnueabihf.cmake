# Cross build for 32-bit ARM (armhf: ARMv7 with hardware floating point), run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CROWN_CROSS_TRIPLET arm-linux-gnueabihf)
set(CROWN_CROSS_ARCH armhf)
set(CROWN_CROSS_QEMU qemu-arm)
# GCC notes every std::vector iterator passed by value that its ABI for this target changed in
# GCC 7.1; nothing here is linked with code that old.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include("${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake")
