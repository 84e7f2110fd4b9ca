/*
 * Makes texts fit for messages by replacing awkward bytes with hex escapes, and cuts long cells
 * short.
 */
#include "shown_text.h"

namespace leontief::cli {

namespace {

void AppendEscaped(std::string& shown, unsigned char c) {
    static const char kHex[] = "0123456789ABCDEF";
    shown += "\\x";
    shown += kHex[c >> 4];
    shown += kHex[c & 15];
}

} // namespace

std::string ShownBytes(const std::string& text) {
    std::string shown;
    for (const char letter : text) {
        const auto c = static_cast<unsigned char>(letter);
        // Bytes above 127 are escaped one by one, so "Я" is shown as \xD0\xAF.
        if (IsControlCharacter(c) || c > 127) {
            AppendEscaped(shown, c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string CellExcerpt(const std::string& text) {
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool continuation = (c & 0xC0) == 0x80;
        // Only the first byte of a character is counted, so the cut never splits one. Exactly 40
        // characters pass whole; the 41st brings the ellipsis.
        if (!continuation && characters++ == kExcerptLength) {
            return shown + "…";
        }
        if (IsControlCharacter(c)) {
            AppendEscaped(shown, c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

} // namespace leontief::cli
