#include "wide_rows.h"

namespace leontief {
namespace stored_elements {

#if defined(__x86_64__) && defined(__GNUC__) && FLT_EVAL_METHOD == 0

bool HasWideRow() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

__attribute__((target("avx2,fma"))) void WideExchangeRow(int n, const double* w, const double* a,
                                                         double b, const Pivot& pivot, double* row,
                                                         bool* certain) {
    ExchangeRow<true>(n, w, a, b, pivot, row, certain);
}

#else

bool HasWideRow() {
    return false;
}

void WideExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                     double* row, bool* certain) {
    ExchangeRow(n, w, a, b, pivot, row, certain);
}

#endif

void BestExchangeRow(int n, const double* w, const double* a, double b, const Pivot& pivot,
                     double* row, bool* certain) {
    if (HasWideRow()) {
        WideExchangeRow(n, w, a, b, pivot, row, certain);
    } else {
        ExchangeRow(n, w, a, b, pivot, row, certain);
    }
}

} // namespace stored_elements
} // namespace leontief
