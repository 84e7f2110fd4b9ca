# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (package mingw-w64), e.g.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DLEONTIEF_GUI=OFF
# Tests built this way run under Wine (package wine64) through the emulator below.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
# The posix thread model, so std::thread and std::mutex exist in the runtime.
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# The GCC runtime linked in, so the programs need no DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Release programs without their symbol tables: a third of leontief.exe.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Libraries and packages only from the target's tree (and from prefixes given with
# CMAKE_FIND_ROOT_PATH or CMAKE_PREFIX_PATH), programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(LEONTIEF_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(LEONTIEF_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LEONTIEF_WINE})
endif()
