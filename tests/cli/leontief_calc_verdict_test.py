#!/usr/bin/env python3
"""The productivity verdict against an exact reference, through the real binary.

Random non-negative tables, and tables on the border: columns that sum to exactly 1 in decimal,
so rho(A) = 1 in decimal and 1 +- 1e-16 as stored. The reference decides productivity in
rationals from the doubles the tool stores (every leading principal minor of E - A positive).
A verdict the tool gives must agree with it; at the border the tool must say so.

Usage: leontief_calc_verdict_test.py path/to/leontief-calc
"""
import json
import random
import subprocess
import sys
from fractions import Fraction


def rounded(value, bits):
    """value rounded to a binary significand of bits bits, to nearest, ties to even."""
    if value == 0:
        return value
    sign = -1 if value < 0 else 1
    value = abs(value)
    exponent = value.numerator.bit_length() - value.denominator.bit_length()
    if Fraction(2) ** exponent > value:
        exponent -= 1
    unit = Fraction(2) ** (exponent - bits + 1)
    units = value / unit
    whole = units.numerator // units.denominator
    rest = units - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2):
        whole += 1
    return sign * whole * unit


def stored(text):
    """The double the tool stores for a decimal text: the nearest extended value, then the
    nearest double to that."""
    return rounded(rounded(Fraction(text), 64), 53)


def leading_minors_positive(a):
    """Gaussian elimination on E - A in rationals: the pivots are the ratios of successive
    leading principal minors, so they are all positive exactly when the minors are."""
    n = len(a)
    m = [[(1 if i == j else 0) - a[i][j] for j in range(n)] for i in range(n)]
    for j in range(n):
        if m[j][j] <= 0:
            return False
        for k in range(j + 1, n):
            factor = m[k][j] / m[j][j]
            for c in range(j + 1, n):
                m[k][c] -= factor * m[j][c]
    return True


def border_table(rng, n):
    """Columns of two-digit decimals that sum to exactly 1."""
    columns = []
    for _ in range(n):
        cuts = sorted(rng.sample(range(1, 100), n - 1))
        parts = [b - a for a, b in zip([0] + cuts, cuts + [100])]
        columns.append(["0.%02d" % p if p < 100 else "1" for p in parts])
    return [[columns[j][i] for j in range(n)] for i in range(n)]


def random_table(rng, n):
    """Column sums spread around 1, so both verdicts come up."""
    rows = [[rng.random() for _ in range(n)] for _ in range(n)]
    for j in range(n):
        total = sum(rows[i][j] for i in range(n))
        scale = rng.uniform(0.6, 1.4) / total
        for i in range(n):
            rows[i][j] *= scale
    return [["%.6g" % rows[i][j] for j in range(n)] for i in range(n)]


def main():
    calc = sys.argv[1]
    rng = random.Random(20)
    tables = []
    for _ in range(200):
        tables.append(("border", border_table(rng, rng.choice([2, 3, 4]))))
    for _ in range(1300):
        tables.append(("random", random_table(rng, rng.choice([2, 3, 4, 5]))))
    # The audit's own table.
    tables.append(("border", [["0.07", "0.20", "0.27"], ["0.86", "0.19", "0.30"],
                              ["0.07", "0.61", "0.43"]]))

    text = "\n\n".join("\n".join("\t".join(row + ["1"]) for row in a) for _, a in tables)
    run = subprocess.run([calc, "--json"], input=text + "\n", capture_output=True, text=True)
    lines = run.stdout.splitlines()
    failures = []
    if len(lines) != len(tables):
        failures.append("%d JSON lines for %d tables" % (len(lines), len(tables)))
    definite = 0
    for number, ((kind, a), line) in enumerate(zip(tables, lines), 1):
        got = json.loads(line)
        if "error" in got:
            # A zero pivot met exactly: the calculation fails, as it should, only on the border.
            if kind != "border":
                failures.append("table %d failed: %s" % (number, got["error"]))
            continue
        exact = leading_minors_positive([[stored(cell) for cell in row] for row in a])
        verdict = got["productive"]
        if verdict is None:
            if got.get("reason") != "border":
                failures.append("table %d: null without the border reason" % number)
        elif verdict != exact:
            failures.append("table %d: productive %s, exactly %s" % (number, verdict, exact))
        else:
            definite += 1
        if kind == "border" and verdict is not None:
            failures.append("table %d sums to 1 by columns, yet is judged %s" % (number, verdict))
    # The border verdict is for tables that need it, not a way out of every table.
    if definite < 1250:
        failures.append("only %d of 1300 random tables got a definite verdict" % definite)
    for failure in failures[:20]:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
