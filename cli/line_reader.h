// The lines of leontief-calc's input, read in chunks from a byte source.
//
// LF, CR LF and CR alone all end a line, so files from Windows, from Unix and from old
// spreadsheets read the same; the line end is not part of the line. A last line without an end
// still counts when it holds any byte.
//
// Lines come out as UTF-8. A UTF-8 byte-order mark at the start of the input is dropped. Input in
// Windows-1251, as Russian spreadsheets write their CSV, is recoded: with the encoding given, or
// found from the first line that holds a byte above 127 (valid UTF-8 there means UTF-8, anything
// else Windows-1251, where every such byte is a letter or a sign). In UTF-8 input a byte that
// is not valid UTF-8 is refused with its line, and so is a control character other than TAB
// (a NUL byte among them): text holds none.
#pragma once

#include <cstddef>
#include <cstdio>
#include <istream>
#include <stdexcept>
#include <string>

namespace leontief::cli {

enum class Encoding { kFound, kUtf8, kCp1251 };

struct InputLimits {
    std::size_t maxLineBytes = std::size_t{1} << 20; // not counting the line end
    // One table with the empty lines before it, line ends included; a batch of many tables streams
    // through, so the whole input has no limit.
    std::size_t maxTableBytes = std::size_t{64} << 20;
};

// The input is beyond one of the limits; what() says which, for the user.
class InputTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input is no text the tool can read (a byte that is not UTF-8, an unclosed quote, binary
// data); what() says where and what, for the user.
class MalformedInput : public std::runtime_error {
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

    // Whether the next Read may wait, for a user typing or a program writing.
    virtual bool MayWait() const { return false; }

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

// A C stream's file, read directly.
class FileSource final : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    // Not for a file on disk, nor while bytes are waiting in a pipe or a terminal.
    bool MayWait() const override;

private:
    std::FILE* file_;
};

class LineReader {
public:
    LineReader(ByteSource& source, const InputLimits& limits, Encoding encoding = Encoding::kFound);

    // The next line, without its end, in UTF-8; false at the end of the input. Throws
    // InputTooLarge as soon as a limit is passed, without reading further, MalformedInput and
    // ReadFailure.
    bool Next(std::string& line);

    // The number of lines read so far.
    int LineNumber() const { return lineNumber_; }

    // The table read has ended: the limit of a table's bytes counts from here.
    void TableEnded();

    // The input has ended, with the last line Next gave.
    bool AtEnd() const { return finished_ && at_ == end_; }

    // The input began with a byte-order mark.
    bool HadByteOrderMark() const { return byteOrderMark_; }

private:
    bool Fill();
    bool NextRaw(std::string& line);
    void Decode(std::string& line);
    std::string Where(std::size_t at, const std::string& line) const;
    void CheckTableSize() const;

    ByteSource& source_;
    InputLimits limits_;
    std::size_t total_ = 0;      // read from the source
    std::size_t tableStart_ = 0; // where the table being read began, among them
    int tableStartLine_ = 1;
    char buffer_[1 << 16];
    std::size_t at_ = 0, end_ = 0;
    bool afterCr_ = false; // the last line ended with a CR, so an LF right after belongs to it
    bool finished_ = false;
    int lineNumber_ = 0;
    Encoding encoding_;
    bool byteOrderMark_ = false;
};

} // namespace leontief::cli
