#!/usr/bin/env python3
"""The balance check against exact arithmetic, through the real binary.

Tables nearly singular, or triangular with a diagonal near 1, so that X is 1e11 to 1e15 times Y: there the check's own rounding, if it
had any to speak of, would swamp the residual it reports. The reference does the calculation
again in rationals, rounding as the tool rounds (each operation to the extended format, each
stored value to a double), and takes the residual of the X it finds exactly. The tool's residual
must be that residual to its 15 digits, and "reliable" must be its comparison with 1E-9.

Usage: leontief_calc_residual_test.py path/to/leontief-calc
"""
import json
import random
import subprocess
import sys
from fractions import Fraction

from leontief_calc_verdict_test import rounded, stored


def op(value):
    """An operation of the extended format, its result stored to a double."""
    return rounded(rounded(value, 64), 53)


def gross_output(a, y):
    """X as the tool computes it: S by exchange steps on E - A, then X = S * Y."""
    n = len(a)
    w = [[op((1 if i == j else 0) - a[i][j]) for j in range(n)] for i in range(n)]
    for j in range(n):
        p = w[j][j]
        b = [[None] * n for _ in range(n)]
        for k in range(n):
            for c in range(n):
                if k == j and c == j:
                    b[k][c] = op(1 / p)
                elif k == j:
                    b[k][c] = op(-w[j][c] / p)
                elif c == j:
                    b[k][c] = op(w[k][j] / p)
                else:
                    quotient = rounded(rounded(w[j][c] * w[k][j], 64) / p, 64)
                    b[k][c] = op(w[k][c] - quotient)
        w = b
    x = []
    for i in range(n):
        xi = Fraction(0)
        for k in range(n):
            xi = op(rounded(w[i][k] * y[k], 64) + xi)
        x.append(xi)
    return x


def nearly_singular(rng, n):
    """Columns summing to 1 - delta, delta 1e-11 to 1e-15: X is about Y / delta."""
    delta = 10 ** -rng.uniform(11, 15)
    rows = [[rng.random() for _ in range(n)] for _ in range(n)]
    for j in range(n):
        total = sum(rows[i][j] for i in range(n))
        for i in range(n):
            rows[i][j] *= (1 - delta) / total
    return [["%.17g" % rows[i][j] for j in range(n)] + ["%.6g" % rng.uniform(1, 1000)]
            for i in range(n)]


def triangular(rng, n):
    """Upper triangular, one diagonal entry 1 - delta: X is as large, yet solves the model to the
    last digits, so only a check without rounding of its own can say so."""
    near = rng.randrange(n)
    rows = []
    for i in range(n):
        diagonal = 1 - 10 ** -rng.uniform(11, 15) if i == near else rng.uniform(0, 0.5)
        row = ["%.17g" % diagonal if j == i else "%.3g" % rng.uniform(0, 0.3) if j > i else "0"
               for j in range(n)]
        rows.append(row + ["%.6g" % rng.uniform(1, 1000)])
    return rows


def main():
    calc = sys.argv[1]
    rng = random.Random(28)
    tables = [rng.choice([nearly_singular, triangular])(rng, rng.choice([2, 3, 4]))
              for _ in range(300)]
    text = "\n\n".join("\n".join("\t".join(row) for row in table) for table in tables)
    run = subprocess.run([calc, "--json"], input=text + "\n", capture_output=True, text=True)
    lines = run.stdout.splitlines()
    failures = []
    if len(lines) != len(tables):
        failures.append("%d JSON lines for %d tables" % (len(lines), len(tables)))
    compared = reliable = 0
    for number, (table, line) in enumerate(zip(tables, lines), 1):
        got = json.loads(line)
        if "error" in got:
            continue
        a = [[stored(cell) for cell in row[:-1]] for row in table]
        y = [stored(row[-1]) for row in table]
        x = gross_output(a, y)
        if any(abs(Fraction(t) - xi) > abs(xi) * Fraction(1, 10 ** 14)
               for t, xi in zip(got["gross_output"], x)):
            failures.append("table %d: the reference's X is not the tool's" % number)
            continue
        n = len(a)
        exact = max(abs(x[i] - sum(a[i][j] * x[j] for j in range(n)) - y[i])
                    for i in range(n)) / max(abs(v) for v in y)
        residual = Fraction(repr(got["residual"])) if got["residual"] else Fraction(0)
        if abs(residual - exact) > exact * Fraction(1, 10 ** 13):
            failures.append("table %d: residual %s, exactly %.6g" % (number, got["residual"],
                                                                     float(exact)))
        if got["reliable"] != (exact <= Fraction(1, 10 ** 9)):
            failures.append("table %d: reliable %s, exact residual %.6g" % (
                number, got["reliable"], float(exact)))
        compared += 1
        reliable += got["reliable"]
    # Both verdicts come up, so the check is not passed by saying one of them always.
    if compared < 250 or not 10 < reliable < compared - 10:
        failures.append("%d tables compared, %d of them reliable" % (compared, reliable))
    for failure in failures[:20]:
        print("FAIL:", failure)
    print("%d tables compared with exact arithmetic, %d reliable, %d failures" % (
        compared, reliable, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
