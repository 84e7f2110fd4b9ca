# Cross-compiling for Linux on another processor with Debian's cross compilers
# (g++-<triple>); the programs and tests run under qemu-user as CMake's cross-compiling emulator.
# Included by the toolchain files of each processor, which set leontief_cross_triple and
# leontief_cross_processor first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${leontief_cross_processor})
set(CMAKE_C_COMPILER ${leontief_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${leontief_cross_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${leontief_cross_triple})

# The cross runtime's tree, and the system's own, where Debian's multiarch packages of the
# target (libgtest-dev:arm64, qt6-base-dev:arm64, ...) put their lib/<triple>; programs from the
# build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${leontief_cross_triple} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu finds the target's loader and libraries under -L first, then in the system's multiarch
# directories.
find_program(LEONTIEF_QEMU qemu-${leontief_cross_processor} NO_CMAKE_FIND_ROOT_PATH)
if(LEONTIEF_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LEONTIEF_QEMU} -L /usr/${leontief_cross_triple})
endif()
