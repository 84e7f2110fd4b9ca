# WebAssembly with Debian's emscripten (packages emscripten, node-acorn, nodejs), e.g.
#   cmake -S . -B build-wasm -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DLEONTIEF_GUI=OFF
# or the preset wasm. The programs are .js files with their .wasm beside them, run by Node.js
# (the cross-compiling emulator) or loaded by a page.
#
# LEONTIEF_WASM_NODE=ON links every program for Node.js: the real files and standard streams
# through Node's own (NODERAWFS) and the exit status of main kept as the process's. A build for
# the browser leaves it off.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript steps need acorn, which Debian keeps in Node's system module path; the
# variable must reach every compile and link, so it goes in front of the compiler.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# The model reports its failures as exceptions, which emscripten does not catch by default; the
# memory grows with the input, as a native program's does.
string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions -sALLOW_MEMORY_GROWTH=1")
if(LEONTIEF_WASM_NODE)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -sNODERAWFS=1 -sEXIT_RUNTIME=1")
  # Node.js has the 128-bit SIMD instructions; a row of exchange-step elements vectorises over
  # them (a fifth quicker at 255 sectors). The browser build keeps the baseline instruction set.
  string(APPEND CMAKE_CXX_FLAGS_INIT " -msimd128")
endif()

# Node.js 18 and later have a fetch that this emscripten's loader mistakes for a browser's.
find_program(LEONTIEF_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH)
if(LEONTIEF_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LEONTIEF_NODE} --no-experimental-fetch)
endif()
