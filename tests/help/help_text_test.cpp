// Checks the form of the help text that the help window shows.
//
// How lines are counted: the text is cut at every LF, and the piece after the last LF is a
// line too. A text view shows a text whose last written line ends with LF as having one more,
// empty line after it, so the help text is 114 written lines, each ended by LF, and the view
// and this test both see 115 lines, the 115th empty. The file ends with exactly one LF; a
// second LF at the end would show as a 116th line.
//
// How characters are counted: in Unicode code points, not bytes (a Cyrillic letter is two
// bytes in UTF-8). A TAB counts as one character: the 72-character limit is about where the
// lines are broken by hand, not about how far a tab stop reaches in the view.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLineCount = 115;
constexpr std::size_t kMaxLineLength = 72;
// The view puts a tab stop about every 8 character widths; a column of a layout block
// stays in place only if each cell before a TAB is shorter than that.
constexpr std::size_t kTabStopWidth = 8;

// Strict UTF-8 decoding: rejects stray and missing continuation bytes, overlong forms,
// UTF-16 surrogates and code points above U+10FFFF. Returns nothing for malformed input.
std::optional<std::u32string> decodeUtf8(const std::string& bytes) {
    std::u32string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > bytes.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

bool isTabsOnly(const std::u32string& line) {
    return !line.empty() && line.find_first_not_of(U'\t') == std::u32string::npos;
}

std::size_t tabCount(const std::u32string& line) {
    std::size_t n = 0;
    for (char32_t c : line) {
        n += c == U'\t' ? 1 : 0;
    }
    return n;
}

// A layout block: a run of consecutive lines that hold TABs, given by the index of its
// first line and its number of lines.
struct Block {
    std::size_t first;
    std::size_t count;
};

std::vector<Block> findBlocks(const std::vector<std::u32string>& lines) {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(U'\t') == std::u32string::npos) {
            continue;
        }
        if (!blocks.empty() && blocks.back().first + blocks.back().count == i) {
            ++blocks.back().count;
        } else {
            blocks.push_back({i, 1});
        }
    }
    return blocks;
}

TEST(Utf8Decoding, AcceptsWellFormedTextAndRejectsMalformedSequences) {
    EXPECT_EQ(decodeUtf8("\xD0\x90\xD1\x8F\t1"), std::u32string(U"\u0410\u044F\t1"));
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
    EXPECT_EQ(decodeUtf8(""), std::u32string());

    EXPECT_FALSE(decodeUtf8("\x80").has_value()) << "stray continuation byte";
    EXPECT_FALSE(decodeUtf8("\xD0").has_value()) << "sequence cut at the end";
    EXPECT_FALSE(decodeUtf8("\xD0\x41").has_value()) << "missing continuation byte";
    EXPECT_FALSE(decodeUtf8("\xC0\xAF").has_value()) << "overlong two-byte form";
    EXPECT_FALSE(decodeUtf8("\xE0\x80\xAF").has_value()) << "overlong three-byte form";
    EXPECT_FALSE(decodeUtf8("\xED\xA0\x80").has_value()) << "UTF-16 surrogate";
    EXPECT_FALSE(decodeUtf8("\xF4\x90\x80\x80").has_value()) << "above U+10FFFF";
    EXPECT_FALSE(decodeUtf8("\xFF").has_value()) << "byte never used in UTF-8";
    // "Модель" in Windows-1251, the likeliest wrong encoding of a Russian text.
    EXPECT_FALSE(decodeUtf8("\xCC\xEE\xE4\xE5\xEB\xFC").has_value());
}

class HelpText : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(HELP_TEXT_PATH, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << HELP_TEXT_PATH;
        bytes_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        const auto decoded = decodeUtf8(bytes_);
        ASSERT_TRUE(decoded.has_value()) << HELP_TEXT_PATH << " is not valid UTF-8";
        lines_ = splitLines(*decoded);
    }

    std::string bytes_;
    std::vector<std::u32string> lines_;
};

TEST_F(HelpText, Has115LinesTheLastOneEmpty) {
    EXPECT_EQ(lines_.size(), kLineCount);
    ASSERT_GE(lines_.size(), 2u);
    EXPECT_TRUE(lines_.back().empty()) << "the text does not end with a line break";
    EXPECT_FALSE(lines_[lines_.size() - 2].empty())
        << "the text ends with more than one empty line";
    EXPECT_EQ(bytes_.find('\r'), std::string::npos) << "lines must end with LF alone";
}

TEST_F(HelpText, NoLineIsLongerThan72Characters) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        EXPECT_LE(lines_[i].size(), kMaxLineLength)
            << "line " << i + 1 << ": " << encodeUtf8(lines_[i]);
    }
}

// Plain ASCII and the Russian alphabet only: no typographic dashes or quotes, no
// non-breaking spaces, no byte order mark, no control characters but TAB.
TEST_F(HelpText, UsesOnlyAsciiAndRussianLetters) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        for (char32_t c : lines_[i]) {
            const bool ascii = c == U'\t' || (c >= 0x20 && c <= 0x7E);
            const bool russian = (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451;
            EXPECT_TRUE(ascii || russian) << "line " << i + 1 << ": character U+" << std::hex
                                          << std::uppercase << static_cast<unsigned long>(c);
        }
    }
}

TEST_F(HelpText, StartsWithTheTitleLine) {
    ASSERT_FALSE(lines_.empty());
    EXPECT_EQ(encodeUtf8(lines_.front()),
              u8"Модель Леонтьева многоотраслевой экономики (балансовый анализ)");
}

// Each formula must stand whole on one line, exactly as written here, and the formulas
// must come in the order in which the text develops them.
TEST_F(HelpText, HoldsTheFormulasWholeAndInOrder) {
    const std::vector<std::string> formulas = {
        "aij = xij / xj , (i,j = 1,2,...,n),",
        "X = AX + Y.",
        "(E - A) X = Y.",
        "X = (E - A)-1 Y.",
    };
    std::size_t previousLine = 0;
    for (const auto& formula : formulas) {
        std::size_t found = lines_.size();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (encodeUtf8(lines_[i]).find(formula) != std::string::npos) {
                found = i;
                break;
            }
        }
        ASSERT_LT(found, lines_.size()) << "formula missing: " << formula;
        EXPECT_GT(found, previousLine) << "formula out of order: " << formula;
        previousLine = found;
    }
}

// The three layout blocks (X, A and Y; the unit vectors of final product; the columns of
// the full-cost matrix) are the only lines with TABs. In each block, rows of cells between
// "||" brackets are kept apart by lines of TABs alone, every line has the same number of
// TABs so that no column slips, and every cell before a TAB fits within one tab stop.
TEST_F(HelpText, LayoutBlocksKeepTheirColumnsInLine) {
    const auto blocks = findBlocks(lines_);
    ASSERT_EQ(blocks.size(), 3u);
    for (const auto& block : blocks) {
        const std::size_t last = block.first + block.count - 1;
        SCOPED_TRACE("block at lines " + std::to_string(block.first + 1) + " to " +
                     std::to_string(last + 1));
        EXPECT_GE(block.count, 3u);
        EXPECT_FALSE(isTabsOnly(lines_[block.first])) << "a block begins with a row";
        EXPECT_FALSE(isTabsOnly(lines_[last])) << "a block ends with a row";

        const std::size_t tabs = tabCount(lines_[block.first]);
        bool separated = false;
        for (std::size_t i = block.first; i <= last; ++i) {
            const auto& line = lines_[i];
            EXPECT_EQ(tabCount(line), tabs) << "line " << i + 1;
            if (isTabsOnly(line)) {
                separated = true;
                EXPECT_FALSE(isTabsOnly(lines_[i + 1])) << "line " << i + 1;
                continue;
            }
            EXPECT_NE(encodeUtf8(line).find("||"), std::string::npos) << "line " << i + 1;
            std::size_t cellStart = 0;
            for (std::size_t tab = line.find(U'\t'); tab != std::u32string::npos;
                 tab = line.find(U'\t', cellStart)) {
                EXPECT_LT(tab - cellStart, kTabStopWidth)
                    << "line " << i + 1 << ", cell "
                    << encodeUtf8(line.substr(cellStart, tab - cellStart));
                cellStart = tab + 1;
            }
        }
        EXPECT_TRUE(separated) << "rows must be kept apart by lines of TABs alone";
    }
}

} // namespace
