// The text of a double by RealToText (the quick route, falling back to the exact one where it is
// not certain) beside RealToTextExactly (the exact big-number route alone, which RealToText was
// before the quick route), over the same values in one run. The counter seconds_per_number is the
// time of one text. bench/measure-number-texts runs these with medians and counts the instructions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "number_text_values.h"
#include "number_texts.h"

namespace {

using Writer = void (*)(double, char, std::string&);

void NumberText(benchmark::State& state, Writer write, number_text_values::Kind kind) {
    const std::vector<double> values = number_text_values::Values(kind);
    std::string text;
    for (auto _ : state) {
        for (double value : values) {
            write(value, '.', text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.counters["seconds_per_number"] = benchmark::Counter(
        static_cast<double>(values.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const bool kRegistered = [] {
    using number_text_values::kAnyExponent;
    using number_text_values::kWritten;
    const Writer quick = leontief::RealToText, exact = leontief::RealToTextExactly;
    benchmark::RegisterBenchmark("NumberText/written/exact", NumberText, exact, kWritten);
    benchmark::RegisterBenchmark("NumberText/written/quick", NumberText, quick, kWritten);
    benchmark::RegisterBenchmark("NumberText/any_exponent/exact", NumberText, exact, kAnyExponent);
    benchmark::RegisterBenchmark("NumberText/any_exponent/quick", NumberText, quick, kAnyExponent);
    return true;
}();

} // namespace
