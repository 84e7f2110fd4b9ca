// Compares the software extended arithmetic with the x87 unit on random operand pairs: each of
// the four operations, and the store of each result as a double, bit for bit. One thread per
// operation.
//
//   extended_pairs [pairs per operation, default 1000000] [seed, default 1]
// prints the pairs compared and the differences found per operation; exits with 1 on any
// difference, with the first few written out.
#include "extended_operands.h"
#include "extended_precision.h"
#include "soft_extended.h"
#include "x87_extended.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using leontief::ExtendedBits;
using leontief::SoftExtended;
using leontief::X87Extended;

enum Operation { kAdd, kSubtract, kMultiply, kDivide };
const char* const kNames[] = {"+", "-", "*", "/"};

template <typename T> T Apply(Operation operation, T a, T b) {
    switch (operation) {
    case kAdd:
        return a + b;
    case kSubtract:
        return a - b;
    case kMultiply:
        return a * b;
    default:
        return a / b;
    }
}

std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::mutex printing;

std::uint64_t Compare(Operation operation, std::uint64_t pairs, std::uint64_t seed) {
    // The unit's state belongs to the thread.
    const leontief::ExtendedPrecisionScope extended;
    std::mt19937_64 random(seed * 4 + static_cast<std::uint64_t>(operation));
    std::uint64_t differences = 0;
    for (std::uint64_t k = 0; k < pairs; ++k) {
        const ExtendedBits a = operands::First(random);
        const ExtendedBits b = operands::Second(random, a);
        const SoftExtended soft =
            Apply(operation, SoftExtended::FromBits(a), SoftExtended::FromBits(b));
        const X87Extended x87 =
            Apply(operation, X87Extended::FromBits(a), X87Extended::FromBits(b));
        const bool same = soft.Bits() == x87.Bits() && DoubleBits(static_cast<double>(soft)) ==
                                                           DoubleBits(static_cast<double>(x87));
        if (!same && ++differences <= 5) {
            const std::lock_guard<std::mutex> lock(printing);
            std::printf("differs: {%04x %016" PRIx64 "} %s {%04x %016" PRIx64
                        "}: soft {%04x %016" PRIx64 "}, x87 {%04x %016" PRIx64 "}\n",
                        a.signAndExponent, a.significand, kNames[operation], b.signAndExponent,
                        b.significand, soft.Bits().signAndExponent, soft.Bits().significand,
                        x87.Bits().signAndExponent, x87.Bits().significand);
        }
    }
    return differences;
}

} // namespace

int main(int argc, char** argv) {
    const std::uint64_t pairs = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::uint64_t differences[4] = {};
    std::vector<std::thread> threads;
    for (int operation = kAdd; operation <= kDivide; ++operation) {
        threads.emplace_back([&differences, operation, pairs, seed] {
            differences[operation] = Compare(static_cast<Operation>(operation), pairs, seed);
        });
    }
    std::uint64_t total = 0;
    for (int operation = kAdd; operation <= kDivide; ++operation) {
        threads[static_cast<std::size_t>(operation)].join();
        std::printf("%s: %" PRIu64 " pairs, %" PRIu64 " differences (result and its store)\n",
                    kNames[operation], pairs, differences[operation]);
        total += differences[operation];
    }
    return total == 0 ? 0 : 1;
}
