// The row of an exchange step's elements in hardware doubles (stored_elements::ExchangeRow) at
// the processor's best: on x86-64, whose baseline instructions have no 64-bit lane compares or
// selections, a second build of the row for AVX2 and FMA, four lanes and the fused product,
// chosen when the program starts on a processor that has them. The bits are the same: the
// elements' proof holds for either product, and a lane computes as a scalar does.
#pragma once

#include "stored_elements.h"

namespace leontief {
namespace stored_elements {

// Whether this processor runs WideExchangeRow.
bool HasWideRow();

// ExchangeRow in explicit two-lane vectors of doubles, with Dekker's product: the 128-bit SIMD
// instructions of WebAssembly and the baseline SSE2 of x86-64, whose 64-bit lane selections the
// compiler does not make of ExchangeRow by itself.
#if FLT_EVAL_METHOD == 0 && defined(__GNUC__) && (defined(__wasm_simd128__) || defined(__x86_64__))
#define LEONTIEF_PAIRED_ROW 1
void PairedExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                       double* row, bool* certain);
#endif

// ExchangeRow built for AVX2 and FMA; only where HasWideRow().
void WideExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                     double* row, bool* certain);

// WideExchangeRow where the processor has it, else PairedExchangeRow where built, else
// ExchangeRow.
void BestExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                     double* row, bool* certain);

} // namespace stored_elements
} // namespace leontief
