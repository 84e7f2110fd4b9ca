// Standard output of leontief-calc, where a failed write is a failure of the run.
#pragma once

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
    // The same for a text that stays as it is, where it is, until Release or Flush: a large one
    // is written from there, not copied first. Throws WriteFailure.
    void WriteKept(std::string_view text);
    // The kept texts are about to change: whatever refers to them is written now.
    void Release() {
        if (keptBytes_ > 0) {
            Flush();
        }
    }
    void Flush();

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
    // Shorter kept texts are copied: a piece of its own would cost more than the copy.
    static constexpr std::size_t kKeptBytes = 512;

    // A stretch of the output: a kept text, or (data null) bytes of pending_ from begin.
    struct Piece {
        const char* data;
        std::size_t begin, size;
    };
    bool WritePieces();
    void Forget();

    std::FILE* file_;
    std::string pending_;
    std::vector<Piece> pieces_;
    std::size_t copied_ = 0;    // the bytes of pending_ already in pieces_
    std::size_t keptBytes_ = 0; // the bytes of kept texts in pieces_
};

} // namespace leontief::cli
