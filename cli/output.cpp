#include "output.h"

#include <cerrno>
#include <cstring>

namespace leontief::cli {

void Output::Write(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        const int error = errno;
        throw WriteFailure(error != 0 ? std::strerror(error) : "the output could not be written");
    }
}

} // namespace leontief::cli
