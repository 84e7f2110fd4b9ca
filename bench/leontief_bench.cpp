// The speed of the calculation and of the number texts, each beside the C library routine it
// is measured against. The ratios that matter: TextToReal / Strtold, RealToText / Snprintf and
// GrossOutput/5 / (Strtold / number of texts).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gross_output.h"
#include "number_texts.h"
#include "pivot_bounds.h"

namespace {

// A productive economy of five sectors, as a user would type it: direct costs with two to
// four decimals, final products in the hundreds and thousands.
const std::vector<std::vector<std::string>> kTable5 = {
    {"0.15", "0.0825", "0.12", "0.05", "0.1", "1250.5"},
    {"0.2", "0.1", "0.035", "0.18", "0.0625", "870.25"},
    {"0.05", "0.225", "0.14", "0.1", "0.075", "2100"},
    {"0.1", "0.04", "0.2", "0.125", "0.15", "640.75"},
    {"0.0375", "0.11", "0.09", "0.2", "0.16", "1515.4"},
};

// The n-sector corner of the table above, with its final products.
std::vector<std::vector<std::string>> Table(int n) {
    std::vector<std::vector<std::string>> table;
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> row(kTable5[i].begin(), kTable5[i].begin() + n);
        row.push_back(kTable5[i].back());
        table.push_back(row);
    }
    return table;
}

std::vector<std::string> AllTexts() {
    std::vector<std::string> texts;
    for (const auto& row : kTable5) {
        texts.insert(texts.end(), row.begin(), row.end());
    }
    return texts;
}

// What the calculation writes: the five-sector gross outputs above and results of the two
// small examples, with long fractions, and two short values.
const std::vector<double> kValues = {
    2795.65649355819,   2487.63722364892,   3845.1938221139,    2607.99151326757, 3287.55114256378,
    266.66666666666669, 377.77777777777777, 229.07949790794979, 1250.5,           0.0825,
};

void GrossOutput(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto table = Table(n);
    auto reader = [&table](int column, int row) { return table[row][column]; };
    for (auto _ : state) {
        auto results = leontief::CalculateGrossOutput(n, reader, '.');
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(GrossOutput)->DenseRange(2, 5);

// The bounds behind the productivity verdict, for the five sectors above and for a productive
// table of the tool's largest size.
void PivotBounds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> costs;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            costs.push_back(n == 5 ? std::strtod(kTable5[i][j].c_str(), nullptr)
                                   : 0.5 / n * ((i * 7 + j * 13) % 10) / 10.0);
        }
    }
    for (auto _ : state) {
        auto bounds = leontief::BoundPivots(n, costs, leontief::CostsTaken::kAsWritten);
        benchmark::DoNotOptimize(bounds);
    }
}
BENCHMARK(PivotBounds)->Arg(5)->Arg(255)->Unit(benchmark::kMicrosecond);

void TextToReal(benchmark::State& state) {
    const auto texts = AllTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(leontief::TextToReal(text, '.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(TextToReal);

void Strtold(benchmark::State& state) {
    const auto texts = AllTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(Strtold);

void RealToText(benchmark::State& state) {
    for (auto _ : state) {
        for (double value : kValues) {
            benchmark::DoNotOptimize(leontief::RealToText(value, '.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(RealToText);

void Snprintf(benchmark::State& state) {
    char buffer[32];
    for (auto _ : state) {
        for (double value : kValues) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17e", value));
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(Snprintf);

} // namespace

BENCHMARK_MAIN();
