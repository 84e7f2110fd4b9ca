// Text to standard output and standard error as the reader will see it: UTF-8 bytes to files and
// pipes, and on Windows, where the stream is a console, the same text as UTF-16 through the
// console's own call, since a console shows bytes in its code page (866 for Russian, or 65001
// only if someone set it) and would garble the Cyrillic.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace leontief::cli {

// Writes size bytes of UTF-8 text; false when they could not all be written (errno set where the
// C library sets it).
bool WriteText(std::FILE* file, const char* text, std::size_t size);

inline bool WriteText(std::FILE* file, const std::string& text) {
    return WriteText(file, text.data(), text.size());
}

// The program's arguments in UTF-8. On Windows they are read again from the wide command line:
// the C runtime's argv holds them in the ANSI code page, where a Cyrillic name given to --names
// is lost or is no UTF-8. Elsewhere argv as it is.
std::vector<std::string> ArgumentsInUtf8(int argc, char** argv);

} // namespace leontief::cli
