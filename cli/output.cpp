/*
 * Gathers output in memory and passes it to the file in blocks of 64 KiB or more, without copying
 * large texts that the caller keeps in place. Short texts are copied into pending_, large kept
 * ones are only referred to, and pieces_ records how the two alternate, so the bytes leave in the
 * order of the calls. Flush writes them through WritePieces and then empties the state, after
 * success and failure alike. Nothing is written when the object is destroyed, so its owner must
 * call Flush at the end.
 */
#include "output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <climits>
#include <sys/uio.h>
#include <unistd.h>
#endif

#include "console_text.h"

namespace leontief::cli {

void Output::Write(std::string_view text) {
    pending_ += text;
    // Kept bytes count too, so a block is full at 65536 bytes whichever way its texts came.
    if (pending_.size() + keptBytes_ >= kBlockBytes) {
        Flush();
    }
}

void Output::WriteKept(std::string_view text) {
#ifdef _WIN32
    // A console takes whole texts converted; one buffer keeps that to a call per block.
    Write(text);
#else
    if (text.size() < kKeptBytes) {
        Write(text);
        return;
    }
    // Copied bytes that no piece covers yet came before this text, so they get their piece first.
    // It holds an offset and no pointer, because pending_ may move in memory as it grows.
    if (pending_.size() > copied_) {
        pieces_.push_back(Piece{nullptr, copied_, pending_.size() - copied_});
        copied_ = pending_.size();
    }
    pieces_.push_back(Piece{text.data(), 0, text.size()});
    keptBytes_ += text.size();
    if (pending_.size() + keptBytes_ >= kBlockBytes) {
        Flush();
    }
#endif
}

void Output::Flush() {
    // Cleared so that an error left by some earlier call is not given as the reason for this
    // failure.
    errno = 0;
    bool written = false;
    try {
        written = WritePieces();
    } catch (...) {
        // Dropped on a throw as well, or a later Flush would write the same bytes again and read
        // kept texts that may have changed since.
        Forget();
        throw;
    }
    Forget();
    if (!written || std::fflush(file_) != 0) {
        const int error = errno;
        throw WriteFailure(error != 0 ? std::strerror(error) : "the output could not be written");
    }
}

void Output::Forget() {
    pending_.clear();
    pieces_.clear();
    copied_ = 0;
    keptBytes_ = 0;
}

bool Output::WritePieces() {
    if (pieces_.empty()) {
        return WriteText(file_, pending_.data(), pending_.size());
    }
#ifdef _WIN32
    return false; // kept texts are copied there
#else
    // Text copied after the last kept one has no piece yet.
    if (pending_.size() > copied_) {
        pieces_.push_back(Piece{nullptr, copied_, pending_.size() - copied_});
    }
    // Whatever the C stream holds goes first; the pieces go past it, straight to the file.
    if (std::fflush(file_) != 0) {
        return false;
    }
    std::vector<iovec> parts;
    parts.reserve(pieces_.size());
    for (const Piece& piece : pieces_) {
        // From here on pending_ does not grow, so the offsets can be turned into addresses.
        const char* data = piece.data != nullptr ? piece.data : pending_.data() + piece.begin;
        parts.push_back(iovec{const_cast<char*>(data), piece.size});
    }
    const int descriptor = fileno(file_);
    for (std::size_t first = 0; first < parts.size();) {
        // writev takes at most IOV_MAX parts in a call; the loop sends the others in further
        // calls.
        const auto count = static_cast<int>(std::min<std::size_t>(parts.size() - first, IOV_MAX));
        const ssize_t done = writev(descriptor, parts.data() + first, count);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // A result of 0 would bring no progress and repeat for ever, so it counts as a failure.
        if (done <= 0) {
            return false;
        }
        // A write may stop short: the rest of its part, and the parts after, go next.
        auto left = static_cast<std::size_t>(done);
        // With parts of 600 and 1000 bytes and 700 written, the first part is passed over, 100 is
        // left, and the second part goes on 100 bytes in with 900 to write.
        while (first < parts.size() && left >= parts[first].iov_len) {
            left -= parts[first].iov_len;
            ++first;
        }
        if (left > 0) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
            parts[first].iov_len -= left;
        }
    }
    return true;
#endif
}

} // namespace leontief::cli
