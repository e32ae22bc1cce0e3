# Cross build for IBM Z (s390x, big-endian) with Debian's cross compiler. The libraries come
# from a sysroot of their Debian packages unpacked under build/ (./build.sh makes it with
# apt-get download and dpkg -x), so no multiarch installation is needed. The build's own tools
# run under qemu-s390x, as does the program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L /usr/s390x-linux-gnu)
get_filename_component(CROWN_S390X_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/s390x-sysroot"
                       ABSOLUTE)
# The programs find the sysroot's libraries by their build path; an old-style RPATH, unlike a
# RUNPATH, also serves libpng's own need of zlib.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--disable-new-dtags)
# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu "${CROWN_S390X_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
