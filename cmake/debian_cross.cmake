# A cross build with Debian's cross compiler for CROWN_CROSS_TRIPLET, whose libraries come from
# a sysroot of their Debian packages (architecture CROWN_CROSS_ARCH) unpacked under
# build/sysroot/ (./build.sh makes it with apt-get download and dpkg -x), so no multiarch
# installation is needed. The build's own tools run under CROWN_CROSS_QEMU, as does the program.
# The toolchain files set those three and CMAKE_SYSTEM_PROCESSOR, then include this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${CROWN_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${CROWN_CROSS_TRIPLET})
set(CMAKE_CROSSCOMPILING_EMULATOR ${CROWN_CROSS_QEMU} -L /usr/${CROWN_CROSS_TRIPLET})
get_filename_component(crown_sysroot "${CMAKE_CURRENT_LIST_DIR}/../build/sysroot/${CROWN_CROSS_ARCH}"
                       ABSOLUTE)
# The programs find the sysroot's libraries by their build path; an old-style RPATH, unlike a
# RUNPATH, also serves libpng's own need of zlib.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--disable-new-dtags)
# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CROWN_CROSS_TRIPLET} "${crown_sysroot}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
