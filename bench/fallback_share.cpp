// What share of the calculation's elements the hardware doubles leave to the exact extended
// route (stored_elements.h), by kind of table: the exchange steps and X = S * Y done as the
// calculation does them, each element counted as taken or fallen back. The benchmark's time is
// that of the counting run; its counters are the shares, in per cent:
//   quotients   the pivot rows and columns, exchange   the other elements, products   X = S * Y.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "extended.h"
#include "stored_elements.h"

namespace {

namespace fast = leontief::stored_elements;
using leontief::Extended;

struct Table {
    int n;
    std::vector<double> costs; // row by row
    std::vector<double> finalProduct;
};

struct Tally {
    double elements = 0;
    double fallbacks = 0;
    double Share() const { return elements > 0 ? 100 * fallbacks / elements : 0; }
};

struct Tallies {
    Tally quotients, exchange, products;
};

double Quotient(double x, const fast::Pivot& pivot, const Extended::Divisor& divisor,
                Tally& tally) {
    double stored;
    ++tally.elements;
    if (fast::Quotient(x, pivot, stored)) {
        return stored;
    }
    ++tally.fallbacks;
    return static_cast<double>(Extended(x) / divisor);
}

Tallies Count(const Table& table) {
    const int n = table.n;
    const auto at = [n](int row, int column) { return static_cast<std::size_t>(row * n + column); };
    std::vector<double> w(table.costs.size()), b(w.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            w[at(i, j)] = static_cast<double>(Extended(i == j ? 1.0 : 0.0) - table.costs[at(i, j)]);
        }
    }
    Tallies tallies;
    for (int j = 0; j < n; ++j) {
        const double p = w[at(j, j)];
        const fast::Pivot pivot(p);
        const Extended::Divisor divisor(p);
        for (int k = 0; k < n; ++k) {
            for (int c = 0; c < n; ++c) {
                double& stored = b[at(k, c)];
                if (k == j) {
                    stored =
                        Quotient(c == j ? 1.0 : -w[at(j, c)], pivot, divisor, tallies.quotients);
                } else if (c == j) {
                    stored = Quotient(w[at(k, j)], pivot, divisor, tallies.quotients);
                } else {
                    ++tallies.exchange.elements;
                    if (!fast::Exchange(w[at(k, c)], w[at(j, c)], w[at(k, j)], pivot, stored)) {
                        ++tallies.exchange.fallbacks;
                        stored = static_cast<double>(w[at(k, c)] -
                                                     Extended(w[at(j, c)]) * w[at(k, j)] / divisor);
                    }
                }
            }
        }
        w.swap(b);
    }
    for (int i = 0; i < n; ++i) {
        double x = 0;
        for (int k = 0; k < n; ++k) {
            const double s = w[at(i, k)], y = table.finalProduct[static_cast<std::size_t>(k)];
            double stored;
            ++tallies.products.elements;
            if (!fast::ProductSum(s, y, x, stored)) {
                ++tallies.products.fallbacks;
                stored = static_cast<double>(Extended(s) * y + x);
            }
            x = stored;
        }
    }
    return tallies;
}

// The five sectors a user would type.
Table Typed5() {
    return Table{5,
                 {0.15,   0.0825, 0.12,   0.05, 0.1,  0.2,   0.1, 0.035, 0.18,
                  0.0625, 0.05,   0.225,  0.14, 0.1,  0.075, 0.1, 0.04,  0.2,
                  0.125,  0.15,   0.0375, 0.11, 0.09, 0.2,   0.16},
                 {1250.5, 870.25, 2100, 640.75, 1515.4}};
}

// 255 sectors with coefficients drawn as the arithmetic benchmark draws them (decimals below
// 0.031), or one in ten of them non-zero, or multiples of 1/1024 (exact in binary, so that many
// results are exact and ties come up).
enum class Kind { kDecimal, kSparse, kBinary };
Table Large(Kind kind) {
    constexpr int n = 255;
    std::mt19937 random(255);
    std::uniform_int_distribution<int> coefficient(0, 3000), product(1, 99999);
    Table table{n, {}, {}};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int drawn = coefficient(random);
            double value = std::stod("0.0" + std::to_string(drawn));
            if (kind == Kind::kSparse && drawn % 10 != 0) {
                value = 0;
            } else if (kind == Kind::kBinary) {
                value = (drawn % 8) / 1024.0;
            }
            table.costs.push_back(value);
        }
        table.finalProduct.push_back(product(random) + 0.25);
    }
    return table;
}

void FallbackShare(benchmark::State& state, const Table& table) {
    const leontief::ExtendedArithmeticScope extended;
    Tallies tallies;
    for (auto _ : state) {
        tallies = Count(table);
    }
    state.counters["quotients"] = tallies.quotients.Share();
    state.counters["exchange"] = tallies.exchange.Share();
    state.counters["products"] = tallies.products.Share();
}

const bool kRegistered = [] {
    static const Table typed = Typed5(), decimal = Large(Kind::kDecimal),
                       sparse = Large(Kind::kSparse), binary = Large(Kind::kBinary);
    benchmark::RegisterBenchmark("FallbackShare/typed/5", FallbackShare, typed);
    for (const auto& [name, table] : {std::pair<const char*, const Table*>{"decimal", &decimal},
                                      {"sparse", &sparse},
                                      {"binary", &binary}}) {
        benchmark::RegisterBenchmark((std::string("FallbackShare/") + name + "/255").c_str(),
                                     FallbackShare, *table)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace
