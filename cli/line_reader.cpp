#include "line_reader.h"

#include <cerrno>
#include <cstring>

namespace leontief::cli {

namespace {

std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MiB (" + std::to_string(bytes) + " bytes)";
}

} // namespace

std::size_t StreamSource::Read(char* buffer, std::size_t size) {
    in_.read(buffer, static_cast<std::streamsize>(size));
    if (in_.bad()) {
        throw ReadFailure("the input could not be read");
    }
    return static_cast<std::size_t>(in_.gcount());
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
    errno = 0;
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) {
        const int error = errno;
        throw ReadFailure(error != 0 ? std::strerror(error) : "the input could not be read");
    }
    return got;
}

LineReader::LineReader(ByteSource& source, const InputLimits& limits)
    : source_(source), limits_(limits) {}

bool LineReader::Fill() {
    if (finished_) {
        return false;
    }
    const std::size_t got = source_.Read(buffer_, sizeof buffer_);
    if (got > limits_.maxInputBytes - total_) {
        throw InputTooLarge("the input is larger than " + Mebibytes(limits_.maxInputBytes));
    }
    total_ += got;
    at_ = 0;
    end_ = got;
    finished_ = got == 0;
    return !finished_;
}

bool LineReader::Next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (at_ == end_ && !Fill()) {
            if (any) {
                ++lineNumber_;
            }
            return any;
        }
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[at_] == '\n') {
                ++at_;
                continue;
            }
        }
        any = true;
        const char* begin = buffer_ + at_;
        std::size_t piece = 0;
        while (at_ + piece < end_ && begin[piece] != '\n' && begin[piece] != '\r') {
            ++piece;
        }
        if (piece > limits_.maxLineBytes - line.size()) {
            throw InputTooLarge("line " + std::to_string(lineNumber_ + 1) + " is longer than " +
                                Mebibytes(limits_.maxLineBytes));
        }
        line.append(begin, piece);
        at_ += piece;
        if (at_ < end_) {
            afterCr_ = buffer_[at_] == '\r';
            ++at_;
            ++lineNumber_;
            return true;
        }
    }
}

} // namespace leontief::cli
