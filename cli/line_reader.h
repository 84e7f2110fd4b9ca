// The lines of leontief-calc's input, read in chunks from a byte source.
//
// LF, CR LF and CR alone all end a line, so files from Windows, from Unix and from old
// spreadsheets read the same; the line end is not part of the line. A last line without an end
// still counts when it holds any byte.
#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <stdexcept>
#include <string>

namespace leontief::cli {

struct InputLimits {
    std::size_t maxLineBytes = std::size_t{1} << 20;   // not counting the line end
    std::size_t maxInputBytes = std::size_t{64} << 20; // everything read, line ends included
};

// The input is beyond one of the limits; what() says which, for the user.
class InputTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input could not be read (a directory, a device error); what() says why, for the user.
class ReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteSource {
public:
    // Up to size bytes into buffer; 0 at the end of the input. Throws ReadFailure.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;

protected:
    ~ByteSource() = default;
};

class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::istream& in_;
};

// A C stream, whose error indicator tells a failed read from the end of the input.
class FileSource final : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::FILE* file_;
};

class LineReader {
public:
    LineReader(ByteSource& source, const InputLimits& limits);

    // The next line, without its end; false at the end of the input. Throws InputTooLarge as soon
    // as a limit is passed, without reading further, and ReadFailure.
    bool Next(std::string& line);

    // The number of lines read so far.
    int LineNumber() const { return lineNumber_; }

private:
    bool Fill();

    ByteSource& source_;
    InputLimits limits_;
    std::size_t total_ = 0;
    char buffer_[1 << 16];
    std::size_t at_ = 0, end_ = 0;
    bool afterCr_ = false; // the last line ended with a CR, so an LF right after belongs to it
    bool finished_ = false;
    int lineNumber_ = 0;
};

} // namespace leontief::cli
