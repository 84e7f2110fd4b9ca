// Standard output of leontief-calc, where a failed write is a failure of the run.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace leontief::cli {

// Standard output could not be written; what() says why, for the user.
class WriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Output {
public:
    explicit Output(std::FILE* file) : file_(file) {}

    // Writes the text and flushes it, so each table's block is out before the next is read.
    // Throws WriteFailure.
    void Write(const std::string& text);

private:
    std::FILE* file_;
};

} // namespace leontief::cli
