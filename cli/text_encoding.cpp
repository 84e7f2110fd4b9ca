/*
 * Tests whether text is plain ASCII or well-formed UTF-8, and converts Windows-1251 to UTF-8 byte
 * by byte. The conversion copies bytes below 0x80, maps those from 0xC0 up by arithmetic and looks
 * up the rest in a table; the last two go through one UTF-8 encoder. Bad bytes are reported as an
 * offset, with npos for none. The functions share only constant data, so they can be called in any
 * order.
 */
#include "text_encoding.h"

#include <cstdint>

namespace leontief::cli {

namespace {

// 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order. 0 marks the unassigned 0x98.
constexpr std::uint16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Holds for codes up to 0xFFFF, as there is no four-byte form: 0x0410 becomes D0 90, and 0x2116
// becomes E2 84 96.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the comparison
        // without the cast.
        if (static_cast<unsigned char>(c) > 127) {
            return false;
        }
    }
    return true;
}

std::size_t InvalidUtf8At(const std::string& text) {
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t code;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the text is
            // reported at its lead byte.
            if (i + k >= size || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return i;
            }
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        // Two-byte forms need no test, since the leads 0xC0 and 0xC1 are refused above. E0 80 80
        // decodes to 0, below 0x800, and is refused here.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return i;
        }
        i += length;
    }
    return std::string::npos;
}

std::string Cp1251ToUtf8(const std::string& text, std::size_t& unassigned) {
    unassigned = std::string::npos;
    std::string out;
    // A first estimate, not a limit: table characters from U+0800 up take three bytes.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= 0xC0) {
            AppendUtf8(out, 0x0410u + (c - 0xC0u));
        } else if (const std::uint16_t code = kCp1251High[c - 0x80]; code != 0) {
            AppendUtf8(out, code);
        } else if (unassigned == std::string::npos) {
            // Later unassigned bytes are dropped too, but the offset stays that of the first.
            unassigned = i;
        }
    }
    return out;
}

std::string Hex(char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    // Unsigned, so that the shift below cannot give a negative index.
    const auto c = static_cast<unsigned char>(byte);
    return {kHex[c >> 4], kHex[c & 15]};
}

} // namespace leontief::cli
