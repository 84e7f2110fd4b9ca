// Standard output of leontief-calc, where a failed write is a failure of the run.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace leontief::cli {

// Standard output could not be written; what() says why, for the user.
class WriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Collects the texts and writes them in large blocks: a write call per table would spend more
// time in the kernel than in the calculation. Whoever might wait (for input, or before a message
// on standard error) flushes first, so nothing written is held back from a reader.
class Output {
public:
    explicit Output(std::FILE* file) : file_(file) {}

    // Throws WriteFailure.
    void Write(std::string_view text);
    void Flush();

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    std::FILE* file_;
    std::string pending_;
};

} // namespace leontief::cli
