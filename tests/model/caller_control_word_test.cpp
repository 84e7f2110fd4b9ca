// The results do not depend on the caller's x87 control word: whatever precision and rounding a
// runtime, driver or library left in it, the calculation and the text-to-real conversion give
// the same bits as under the start-up word, and hand the caller's word back unchanged. (With the
// arithmetic in software the unit is not used at all, which this shows as well.)
#include "extended_precision.h"
#include "gross_output.h"
#include "number_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace leontief {
namespace {

// Bits 8-9 precision control, bits 10-11 rounding control.
constexpr unsigned short kPrecisionAndRounding = 0x0F00;

struct ControlWordCase {
    const char* name;
    unsigned short bits; // precision and rounding fields
};
void PrintTo(const ControlWordCase& c, std::ostream* out) {
    *out << c.name;
}

// The caller's word for one scope; the exception masks stay as they were.
class CallersControlWord {
public:
    explicit CallersControlWord(unsigned short bits) : saved_(X87ControlWord()) {
        word_ = static_cast<unsigned short>((saved_ & ~kPrecisionAndRounding) | bits);
        SetX87ControlWord(word_);
    }
    ~CallersControlWord() { SetX87ControlWord(saved_); }
    CallersControlWord(const CallersControlWord&) = delete;
    CallersControlWord& operator=(const CallersControlWord&) = delete;
    unsigned short Word() const { return word_; }

private:
    unsigned short saved_;
    unsigned short word_;
};

std::string Bits(Extended value) {
    const ExtendedBits bits = value.Bits();
    char hex[24];
    std::snprintf(hex, sizeof hex, "%04x%016llx", bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    return hex;
}

using Table = std::vector<std::vector<std::string>>;

Table RandomTable(std::mt19937_64& random, int n) {
    std::uniform_int_distribution<int> coefficient(0, 999), product(1, 99999);
    Table table(static_cast<std::size_t>(n));
    for (auto& row : table) {
        for (int j = 0; j < n; ++j) {
            row.push_back("0." + std::to_string(coefficient(random) / (n + 1)));
        }
        row.push_back(std::to_string(product(random)) + "." + std::to_string(product(random)));
    }
    return table;
}

// The worked examples, a table whose results differ between double and extended evaluation,
// failing tables, and random tables of every size: five-sector inversions carry the rounding
// of each operation into the last digit of some result.
std::vector<Table> Tables() {
    std::vector<Table> tables{
        {{"0.2", "0.3", "100"}, {"0.1", "0.4", "200"}},
        {{"0.1", "0.2", "0.1", "100"}, {"0.3", "0.1", "0.2", "150"}, {"0.2", "0.1", "0.3", "200"}},
        {{"0.7", "0.5", "475"}, {"0.9", "0.6", "207"}},
        {{"1", "0.5", "1"}, {"0.5", "0", "1"}},
        {{"0", "0", "1"}, {"0", "1", "1"}},
        {{"0.5", "0", "1E308"}, {"0", "0", "0"}},
    };
    std::mt19937_64 random(20261222);
    for (int round = 0; round < 40; ++round) {
        tables.push_back(RandomTable(random, 2 + round % 4));
    }
    return tables;
}

// One line per outcome: the result texts, or the failure.
std::string Outcome(const Table& table) {
    const int n = static_cast<int>(table.size());
    try {
        std::string texts;
        for (const std::string& text : CalculateGrossOutput(n, [&table](int column, int row) {
                 return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
             })) {
            texts += text + " ";
        }
        return texts;
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

// Fast-path texts (at most 19 digits, small powers of ten), texts beyond it, and the double
// rounding case of the calculation's reads.
const char* const kTexts[] = {"0.1",
                              "0.3",
                              "-2.5e-7",
                              "639.3923624608427758",
                              "9999999999999999999e-27",
                              "1.000000000000000000000000001",
                              "123456789012345678901234567890",
                              "0.000000000000000000000000000123",
                              "1e-400",
                              "1e499"};

std::string Readings() {
    std::string readings;
    for (const char* text : kTexts) {
        readings += Bits(TextToReal(text, '.')) + " ";
    }
    return readings;
}

class CallersControlWordIsIgnored : public testing::TestWithParam<ControlWordCase> {};

TEST_P(CallersControlWordIsIgnored, SameBitsAndTheWordKept) {
    const std::vector<Table> tables = Tables();
    std::vector<std::string> expected;
    for (const Table& table : tables) {
        expected.push_back(Outcome(table));
    }
    const std::string expectedReadings = Readings();

    const CallersControlWord callers(GetParam().bits);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        EXPECT_EQ(Outcome(tables[t]), expected[t]) << "table " << t;
        EXPECT_EQ(X87ControlWord(), callers.Word()) << "after table " << t;
    }
    EXPECT_EQ(Readings(), expectedReadings);
    EXPECT_THROW(TextToReal("1e5000", '.'), ConversionError);
    EXPECT_EQ(X87ControlWord(), callers.Word()) << "after the readings";
}

// Precision control: 00 24 bits, 10 53 bits, 11 64 bits. Rounding control: 00 to nearest,
// 01 down, 10 up, 11 towards zero.
INSTANTIATE_TEST_SUITE_P(
    PrecisionAndRounding, CallersControlWordIsIgnored,
    testing::Values(ControlWordCase{"p64_nearest", 0x0300}, ControlWordCase{"p64_down", 0x0700},
                    ControlWordCase{"p64_up", 0x0B00}, ControlWordCase{"p64_towards_zero", 0x0F00},
                    ControlWordCase{"p53_nearest", 0x0200}, ControlWordCase{"p53_down", 0x0600},
                    ControlWordCase{"p53_up", 0x0A00}, ControlWordCase{"p53_towards_zero", 0x0E00},
                    ControlWordCase{"p24_nearest", 0x0000}, ControlWordCase{"p24_down", 0x0400},
                    ControlWordCase{"p24_up", 0x0800}, ControlWordCase{"p24_towards_zero", 0x0C00}),
    [](const testing::TestParamInfo<ControlWordCase>& row) { return row.param.name; });

} // namespace
} // namespace leontief
