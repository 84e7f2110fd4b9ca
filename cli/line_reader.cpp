/*
 * Turns a stream of bytes into checked UTF-8 lines while buffering one chunk of up to 64 KiB. Next
 * is the way in: NextRaw cuts a line out of the buffer, calling Fill when the buffer runs out,
 * then Next drops a byte-order mark, refuses control characters and lets Decode settle and apply
 * the encoding. The table limit rests on total_, at_ and end_, which together tell how many bytes
 * have been taken. The caller must call TableEnded after a table, or the next one's bytes add to
 * the same count. Both byte sources return 0 at the end and throw ReadFailure on an error.
 */
#include "line_reader.h"

#include "shown_text.h"
#include "text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace leontief::cli {

namespace {

std::string Mebibytes(std::size_t bytes) {
    // The shift rounds down to whole mebibytes: 67108864 >> 20 is 64, which gives "64 MiB
    // (67108864 bytes)". The exact count covers a limit that is no whole number of them.
    return std::to_string(bytes >> 20) + " MiB (" + std::to_string(bytes) + " bytes)";
}

} // namespace

std::size_t StreamSource::Read(char* buffer, std::size_t size) {
    // The stream is read until size bytes are in or it ends. A short last chunk sets eofbit and
    // failbit but not badbit, so its bytes are still returned through gcount, and the call after
    // it gives 0.
    in_.read(buffer, static_cast<std::streamsize>(size));
    if (in_.bad()) {
        throw ReadFailure("the input could not be read");
    }
    return static_cast<std::size_t>(in_.gcount());
}

// One read call, not fread, which would wait to fill the whole buffer: a table typed by hand
// must be computed as soon as its line is in.
std::size_t FileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        errno = 0;
#ifdef _WIN32
        // _read refuses a count above INT_MAX, so a larger request is cut to 1 GiB; the caller has
        // to accept fewer bytes than it asked for anyway.
        const int got = _read(_fileno(file_), buffer,
                              static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
        const ssize_t got = read(fileno(file_), buffer, size);
#endif
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        // A signal that arrives before any byte was read leaves EINTR, which is no failure: the
        // loop reads again.
        if (errno != EINTR) {
            const int error = errno;
            throw ReadFailure(error != 0 ? std::strerror(error) : "the input could not be read");
        }
    }
}

bool FileSource::MayWait() const {
    const int fd = fileno(file_);
#ifdef _WIN32
    // Without a poll here, only a regular file is known not to wait; when _fstat64 fails, the
    // answer is that the read may wait.
    struct _stat64 status;
    return !(_fstat64(fd, &status) == 0 && (status.st_mode & _S_IFREG) != 0);
#else
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        return false;
    }
#ifdef __EMSCRIPTEN__
    // Node.js's own files under WebAssembly cannot be polled: any other input may wait.
    return true;
#else
    pollfd ready{fd, POLLIN, 0};
    // The timeout of 0 makes poll return at once. It gives 1 also when the writer has closed the
    // pipe, as a read then finds the end without waiting. Both 0 (nothing there yet) and -1 (the
    // call failed) count as a possible wait.
    return poll(&ready, 1, 0) != 1;
#endif
#endif
}

LineReader::LineReader(ByteSource& source, const InputLimits& limits, Encoding encoding)
    : source_(source), limits_(limits), encoding_(encoding) {}

bool LineReader::Fill() {
    if (finished_) {
        return false;
    }
    // Called only when the buffer is used up, since the new chunk overwrites it from the start.
    const std::size_t got = source_.Read(buffer_, sizeof buffer_);
    total_ += got;
    at_ = 0;
    end_ = got;
    // A read of 0 bytes ends the input for good: without the flag, a terminal would be read again
    // after the user has signalled the end.
    finished_ = got == 0;
    return !finished_;
}

void LineReader::TableEnded() {
    // The bytes read less those still unread in the buffer are the bytes taken: with 65536 read,
    // end_ at 65536 and at_ at 100, the next table starts at 100.
    tableStart_ = total_ - (end_ - at_);
    tableStartLine_ = lineNumber_ + 1;
}

// Checked as the bytes are taken, so that a table within the limit is never refused for the
// start of the next one already in the buffer.
void LineReader::CheckTableSize() const {
    if (total_ - (end_ - at_) - tableStart_ > limits_.maxTableBytes) {
        throw InputTooLarge("the table from line " + std::to_string(tableStartLine_) +
                            " is larger than " + Mebibytes(limits_.maxTableBytes));
    }
}

std::string LineReader::Where(std::size_t at, const std::string& line) const {
    return "line " + std::to_string(lineNumber_) + ", byte " + std::to_string(at + 1) + ": \\x" +
           Hex(line[at]);
}

bool LineReader::Next(std::string& line) {
    if (!NextRaw(line)) {
        return false;
    }
    // The mark settles the encoding as UTF-8 before Decode sees the line. With cp1251 given, the
    // same three bytes are ordinary characters and stay.
    if (lineNumber_ == 1 && encoding_ != Encoding::kCp1251 &&
        line.compare(0, 3, kByteOrderMark) == 0) {
        line.erase(0, 3);
        byteOrderMark_ = true;
        encoding_ = Encoding::kUtf8;
    }
    // Text holds no control character but TAB: one more is a binary file, or a broken one, and
    // must not reach a name shown on a terminal.
    for (std::size_t at = 0; at < line.size(); ++at) {
        const auto c = static_cast<unsigned char>(line[at]);
        if (IsControlCharacter(c) && c != '\t') {
            throw MalformedInput(Where(at, line) + (c == 0 ? " (NUL)" : "") +
                                 " is a control character: the input is not text");
        }
    }
    Decode(line);
    return true;
}

void LineReader::Decode(std::string& line) {
    // An ASCII line reads the same in both encodings, so it leaves kFound open for a later line to
    // settle.
    if (IsAscii(line)) {
        return;
    }
    // Settled once for the rest of the input: after a line found to be UTF-8, a later line with an
    // invalid byte is refused, not read as Windows-1251.
    if (encoding_ == Encoding::kFound) {
        encoding_ = InvalidUtf8At(line) == std::string::npos ? Encoding::kUtf8 : Encoding::kCp1251;
    }
    if (encoding_ == Encoding::kCp1251) {
        std::size_t unassigned;
        std::string recoded = Cp1251ToUtf8(line, unassigned);
        if (unassigned != std::string::npos) {
            throw MalformedInput(Where(unassigned, line) + " is no character of Windows-1251");
        }
        // The line is replaced only after the check, because the message above shows the byte of
        // the original text.
        line = std::move(recoded);
        return;
    }
    if (const std::size_t at = InvalidUtf8At(line); at != std::string::npos) {
        throw MalformedInput(Where(at, line) +
                             " is not UTF-8 (give --encoding cp1251 for Windows-1251 input)");
    }
}

bool LineReader::NextRaw(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        // At the end of the input, any tells a last line without a line end, which still counts,
        // from nothing at all after the last line end.
        if (at_ == end_ && !Fill()) {
            if (any) {
                ++lineNumber_;
            }
            return any;
        }
        // The LF of a CR LF is skipped on the next call, because looking for it at once could mean
        // waiting for input while a finished line is held back. The flag is cleared whatever byte
        // comes, so CR CR is two line ends and CR LF LF is two as well.
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[at_] == '\n') {
                ++at_;
                CheckTableSize();
                continue;
            }
        }
        any = true;
        const char* begin = buffer_ + at_;
        std::size_t piece = 0;
        while (at_ + piece < end_ && begin[piece] != '\n' && begin[piece] != '\r') {
            ++piece;
        }
        // The line never exceeds the limit, so the subtraction cannot wrap. Testing before the
        // append keeps an endless line from filling the memory.
        if (piece > limits_.maxLineBytes - line.size()) {
            throw InputTooLarge("line " + std::to_string(lineNumber_ + 1) + " is longer than " +
                                Mebibytes(limits_.maxLineBytes));
        }
        line.append(begin, piece);
        at_ += piece;
        // The scan stops at a line end or at the end of the buffer; in the second case the loop
        // refills the buffer and the same line goes on from the next chunk.
        const bool ended = at_ < end_;
        if (ended) {
            afterCr_ = buffer_[at_] == '\r';
            ++at_;
        }
        CheckTableSize();
        if (ended) {
            ++lineNumber_;
            return true;
        }
    }
}

} // namespace leontief::cli
