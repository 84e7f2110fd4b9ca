// Bounds on the exact pivots of the exchange steps, for a verdict that rounding cannot upset.
//
// The pivot of exchange step j is the j-th diagonal element of Gaussian elimination without
// pivoting on E - A (the exchange steps leave the trailing block as elimination does), so it is
// the ratio D_(j+1) / D_j of two leading principal minors. The calculation's own pivot carries
// the rounding of every step before it; these bounds come from the same elimination done again
// in interval arithmetic over doubles, every bound rounded outward, so each interval holds the
// exact pivot of E - A formed from the stored a_ij, and its width is of the size of the
// calculation's own rounding error. A sign is certain when the interval lies on one side of 0.
// For A as written, where every pivot is certainly positive, the bounds may be a few units
// wider: they come from a quicker elimination whose verdict is the same (pivot_bounds.cpp).
//
// The stored a_ij are themselves the decimal texts rounded: taken as written, each is widened by
// a unit in its last place either side, which holds the decimal value, so that a verdict holds
// for the table the user wrote and not only for its rounding. A table whose columns sum to 1 in
// decimal is singular as written, whatever its stored sums.
//
//   A = (0.2, 0.3; 0.1, 0.4)             pivots in [0.8, 0.8] and about [0.5625, 0.5625]
//   A = (0.5, 0.5; 0.5, 0.5)             [0.5, 0.5], then [0, 0]: the second is zero
//   columns of A summing to 1 in decimal the last interval holds 0: its sign is uncertain
#pragma once

#include <vector>

namespace leontief {

struct PivotBounds {
    double low = 0;
    double high = 0;
};

enum class PivotSign { kPositive, kNegative, kZero, kUncertain };

PivotSign SignOf(const PivotBounds& bounds);

enum class CostsTaken { kAsStored, kAsWritten };

// The bounds of the pivots of steps 0, 1, ..., as far as the first one whose sign is zero or
// uncertain (the last element then); all n when every sign is certain and not zero.
// directCosts: A as stored, n x n row by row.
std::vector<PivotBounds> BoundPivots(int n, const std::vector<double>& directCosts,
                                     CostsTaken taken);
// The same into pivots, whose room is kept, as the thread keeps its work areas: no allocation
// once a table as large has been bounded.
void BoundPivots(int n, const std::vector<double>& directCosts, CostsTaken taken,
                 std::vector<PivotBounds>& pivots);

} // namespace leontief
