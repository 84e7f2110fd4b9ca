# 64-bit RISC-V Linux with Debian's g++-riscv64-linux-gnu, run under qemu-riscv64 (package
# qemu-user).
set(leontief_cross_triple riscv64-linux-gnu)
set(leontief_cross_processor riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
