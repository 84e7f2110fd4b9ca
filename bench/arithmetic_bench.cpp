// The calculation and the number texts over one extended arithmetic. This file is compiled
// twice into the benchmark program: once over the x87 unit and once over the software
// arithmetic, each copy of the model in a namespace of its own (see CMakeLists.txt), so that
// both run side by side in one program: "x87/..." beside "soft/...".
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "balance.h"
#include "gross_output.h"
#include "number_texts.h"

#ifndef ARITHMETIC
#error "ARITHMETIC names the arithmetic of this copy"
#endif

namespace {

using Rows = std::vector<std::vector<std::string>>;

// A productive economy of five sectors, as a user would type it: 30 texts.
const Rows kTable5 = {
    {"0.15", "0.0825", "0.12", "0.05", "0.1", "1250.5"},
    {"0.2", "0.1", "0.035", "0.18", "0.0625", "870.25"},
    {"0.05", "0.225", "0.14", "0.1", "0.075", "2100"},
    {"0.1", "0.04", "0.2", "0.125", "0.15", "640.75"},
    {"0.0375", "0.11", "0.09", "0.2", "0.16", "1515.4"},
};

// The largest table the calculation takes: 255 sectors, column sums below one.
Rows Table255() {
    constexpr int n = 255;
    std::mt19937 random(255);
    std::uniform_int_distribution<int> coefficient(0, 3000), product(1, 99999);
    Rows rows(n);
    for (auto& row : rows) {
        for (int j = 0; j < n; ++j) {
            row.push_back("0.0" + std::to_string(coefficient(random)));
        }
        row.push_back(std::to_string(product(random)) + ".25");
    }
    return rows;
}

void Calculation(benchmark::State& state, const Rows& rows) {
    const int n = static_cast<int>(rows.size());
    auto reader = [&rows](int column, int row) {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(leontief::CalculateGrossOutput(n, reader, '.'));
    }
}

void ReadTexts(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& row : kTable5) {
            for (const std::string& text : row) {
                benchmark::DoNotOptimize(leontief::TextToReal(text, '.'));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 30);
}

// The balance of a finished calculation: the flows, the check's exact differences, the pivot
// bounds.
void Balance(benchmark::State& state, const Rows& rows) {
    const int n = static_cast<int>(rows.size());
    auto reader = [&rows](int column, int row) {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    const leontief::GrossOutputFigures figures =
        leontief::CalculateGrossOutputFigures(n, reader, '.');
    leontief::Balance balance;
    for (auto _ : state) {
        leontief::BalanceInto(balance, figures);
        benchmark::DoNotOptimize(balance);
    }
}

const bool kRegistered = [] {
    static const Rows table255 = Table255();
    benchmark::RegisterBenchmark(ARITHMETIC "/Calculation/5", Calculation, kTable5);
    benchmark::RegisterBenchmark(ARITHMETIC "/Calculation/255", Calculation, table255)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(ARITHMETIC "/ReadTexts/30", ReadTexts);
    benchmark::RegisterBenchmark(ARITHMETIC "/Balance/5", Balance, kTable5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(ARITHMETIC "/Balance/255", Balance, table255)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
