# ARM64 Linux with Debian's g++-aarch64-linux-gnu, run under qemu-aarch64 (package qemu-user).
set(leontief_cross_triple aarch64-linux-gnu)
set(leontief_cross_processor aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
