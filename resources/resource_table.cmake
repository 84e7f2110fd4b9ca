# Writes the C++ table of the texts compiled into the web program: ":/HELP", the help text.
# cmake -DOUTPUT=<file.cpp> -DHELP=<help.txt> -P resource_table.cmake
file(READ ${HELP} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," array "${bytes}")
file(WRITE ${OUTPUT} "// Made by resources/resource_table.cmake from help/help.txt.
#include <cstddef>
#include <cstring>

namespace {
const char kHelp[${size} + 1] = {${array} 0};
} // namespace

extern \"C\" const char* leontief_resource(const char* path, std::size_t* size) {
    if (std::strcmp(path, \":/HELP\") == 0) {
        *size = ${size};
        return kHelp;
    }
    return nullptr;
}
")
