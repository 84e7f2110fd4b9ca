// UTF-8, the program's texts, to and from UTF-16, the texts of the system's W calls.
#pragma once

#include <string>

namespace platform {

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);
std::string Utf8(const wchar_t* text, int length);

// Line ends as the system's edit controls want them (CR LF) and as the program keeps them (LF).
std::wstring WithCrLf(const std::wstring& text);
std::string WithLf(const std::string& text);

} // namespace platform
