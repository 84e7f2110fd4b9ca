/*
 * Converts text between UTF-8 and UTF-16 in two calls, one to measure and one to fill a string of
 * that size, and rewrites line ends in a single pass.
 */
#include "Text.h"

#include <windows.h>

namespace platform {

std::wstring Wide(const std::string& text) {
    // The system call treats a zero length as an error, so empty text returns early.
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // With the size given, no terminating null is counted in the result.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(const wchar_t* text, int length) {
    if (length <= 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string Utf8(const std::wstring& text) {
    return Utf8(text.data(), static_cast<int>(text.size()));
}

std::wstring WithCrLf(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed that already has its carriage return gets no second one: "a\nb\r\n" becomes
        // "a\r\nb\r\n".
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
            result += L'\r';
        }
        result += text[i];
    }
    return result;
}

std::string WithLf(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A lone CR, as a rich edit control keeps its paragraphs, ends a line as well.
            if (i + 1 >= text.size() || text[i + 1] != '\n') {
                result += '\n';
            }
            // The carriage return itself is never copied: "a\r\nb\rc" becomes "a\nb\nc".
            continue;
        }
        result += text[i];
    }
    return result;
}

} // namespace platform
