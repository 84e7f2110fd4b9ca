// The exchange rows in hardware doubles (wide_rows.h), each build of the row over the same step:
// the 254 rows of one exchange step of a 255-sector table, E - A of decimal coefficients, the pivot
// row being row 0. The one built as the model is (ExchangeRow), the explicit two-lane one of
// WebAssembly and x86-64 without AVX2 (PairedExchangeRow), and the AVX2 + FMA one where the
// processor has it (WideExchangeRow): what each costs where the calculation could use it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "stored_elements.h"
#include "wide_rows.h"

namespace {

namespace fast = leontief::stored_elements;

using RowBuild = void (*)(int, const double*, const double*, double, const fast::Pivot&, double*,
                          bool*);

void ExchangeRows(benchmark::State& state, RowBuild row) {
    constexpr int kN = 255;
    std::mt19937_64 random(kN);
    std::uniform_int_distribution<int> coefficient(0, 3500);
    std::vector<double> w(kN * kN), b(kN * kN);
    for (int i = 0; i < kN; ++i) {
        for (int j = 0; j < kN; ++j) {
            w[i * kN + j] = (i == j ? 1.0 : 0.0) - coefficient(random) / 1000000.0;
        }
    }
    bool certain[kN];
    const fast::Pivot pivot(w[0]);
    for (auto _ : state) {
        for (int k = 1; k < kN; ++k) {
            row(kN, &w[k * kN], &w[0], w[k * kN], pivot, &b[k * kN], certain);
        }
        benchmark::DoNotOptimize(b.data());
    }
    state.SetItemsProcessed(state.iterations() * (kN - 1) * kN);
}

void Plain(int n, const double* w, const double* a, double b, const fast::Pivot& pivot, double* row,
           bool* certain) {
    fast::ExchangeRow(n, w, a, b, pivot, row, certain);
}
BENCHMARK_CAPTURE(ExchangeRows, plain, Plain)->Unit(benchmark::kMicrosecond);

#if defined(LEONTIEF_PAIRED_ROW)
BENCHMARK_CAPTURE(ExchangeRows, paired, fast::PairedExchangeRow)->Unit(benchmark::kMicrosecond);
#endif

void Wide(benchmark::State& state) {
    if (!fast::HasWideRow()) {
        state.SkipWithError("this processor has no AVX2 and FMA");
        return;
    }
    ExchangeRows(state, fast::WideExchangeRow);
}
BENCHMARK(Wide)->Name("ExchangeRows/wide")->Unit(benchmark::kMicrosecond);

} // namespace
