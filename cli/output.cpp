#include "output.h"

#include <cerrno>
#include <cstring>

#include "console_text.h"

namespace leontief::cli {

void Output::Write(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= kBlockBytes) {
        Flush();
    }
}

void Output::Flush() {
    errno = 0;
    const std::size_t size = pending_.size();
    const bool written = WriteText(file_, pending_.data(), size);
    pending_.clear();
    if (!written || std::fflush(file_) != 0) {
        const int error = errno;
        throw WriteFailure(error != 0 ? std::strerror(error) : "the output could not be written");
    }
}

} // namespace leontief::cli
