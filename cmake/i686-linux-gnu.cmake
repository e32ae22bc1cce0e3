# Cross build for 32-bit x86 (i686, float and double evaluated on the x87) with Debian's cross
# compiler and the multiarch libraries (dpkg --add-architecture i386; libpng-dev:i386
# libgif-dev:i386 zlib1g-dev:i386). An x86-64 kernel with 32-bit support runs the results
# natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# The build's own tools under qemu-i386, which any x86-64 kernel can run them with.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /usr/i686-linux-gnu)
