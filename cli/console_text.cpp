#include "console_text.h"

#ifdef _WIN32
// windows.h first: the other headers rest on it.
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#endif

#include <utility>

namespace leontief::cli {

namespace {

#ifdef _WIN32
// The console behind the stream, or nullptr for a file, a pipe or no stream at all.
HANDLE ConsoleOf(std::FILE* file) {
    const intptr_t os = _get_osfhandle(_fileno(file));
    const HANDLE handle = reinterpret_cast<HANDLE>(os);
    DWORD mode = 0;
    return os != -1 && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// The output holds only whole UTF-8 texts, so every call converts whole characters.
bool WriteConsoleText(HANDLE console, const char* text, std::size_t size) {
    constexpr std::size_t kPiece = 1 << 14; // bytes converted and written at a time
    std::vector<wchar_t> wide;
    while (size > 0) {
        std::size_t piece = size < kPiece ? size : kPiece;
        while (piece < size && (static_cast<unsigned char>(text[piece]) & 0xC0) == 0x80) {
            --piece; // not inside a character
        }
        const int bytes = static_cast<int>(piece);
        const int length = MultiByteToWideChar(CP_UTF8, 0, text, bytes, nullptr, 0);
        wide.resize(static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_UTF8, 0, text, bytes, wide.data(), length);
        for (DWORD done = 0, written = 0; done < static_cast<DWORD>(length); done += written) {
            if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(length) - done,
                               &written, nullptr) ||
                written == 0) {
                return false;
            }
        }
        text += piece;
        size -= piece;
    }
    return true;
}
#endif

} // namespace

std::vector<std::string> ArgumentsInUtf8(int argc, char** argv) {
    std::vector<std::string> arguments(argv, argv + argc);
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        if (count == argc) {
            for (int i = 0; i < count; ++i) {
                const int bytes =
                    WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
                std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 1), '\0');
                WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, utf8.data(), bytes, nullptr, nullptr);
                utf8.resize(utf8.size() - 1); // the terminating NUL
                arguments[static_cast<std::size_t>(i)] = std::move(utf8);
            }
        }
        LocalFree(wide);
    }
#endif
    return arguments;
}

bool WriteText(std::FILE* file, const char* text, std::size_t size) {
#ifdef _WIN32
    if (const HANDLE console = ConsoleOf(file)) {
        // Whatever the C stream still holds goes first.
        return std::fflush(file) == 0 && WriteConsoleText(console, text, size);
    }
#endif
    return std::fwrite(text, 1, size, file) == size;
}

} // namespace leontief::cli
