#!/usr/bin/env python3
"""Writes many tables for leontief-calc (TAB cells, tables separated by an empty line) whose
results bring out every rounding of the arithmetic: random sizes from 1 to 12 sectors and a few
larger ones, coefficients of many digits, exponents, texts beyond the fast path, subnormal and
huge values, and tables that fail in every way the calculation can.

Usage: generate_tables.py COUNT SEED > tables.txt
"""
import random
import sys


def coefficient(rng, n):
    kind = rng.randrange(12)
    if kind == 0:
        # More than 19 digits: the exact big-integer reading.
        return "0." + "".join(rng.choice("0123456789") for _ in range(rng.randrange(20, 40)))
    if kind == 1:
        return "%de-%d" % (rng.randrange(1, 999), rng.randrange(3, 6))
    if kind == 2:
        return "-0.%03d" % rng.randrange(1000)
    if kind == 3:
        return repr(rng.random() / n)  # 17 significant digits
    if kind == 4:
        return "%.6g" % (rng.random() * 0.9 / n)
    return "0.%d" % rng.randrange(1, 10 ** rng.randrange(1, 6))


def final_product(rng):
    kind = rng.randrange(10)
    if kind == 0:
        return "%dE%d" % (rng.randrange(1, 99), rng.randrange(100, 300))
    if kind == 1:
        return "%dE-%d" % (rng.randrange(1, 99), rng.randrange(300, 330))  # subnormal results
    if kind == 2:
        return "".join(rng.choice("0123456789") for _ in range(rng.randrange(20, 30))) + ".5"
    if kind == 3:
        return "-%d.%d" % (rng.randrange(10 ** 6), rng.randrange(100))
    return "%d.%02d" % (rng.randrange(1, 10 ** rng.randrange(1, 8)), rng.randrange(100))


# Tables that fail, or end at the edges: a zero pivot, 0/0, an overflow of a stored value,
# a text that is no number, values beyond a double, a matrix that is not productive.
SPECIAL = [
    [["1", "0.5", "1"], ["0.5", "0", "1"]],
    [["0", "0", "1"], ["0", "1", "1"]],
    [["0.5", "0", "1E308"], ["0", "0", "0"]],
    [["0.2", "x", "1"], ["0.1", "0.4", "2"]],
    [["0.2", "0.3", "1E400"], ["0.1", "0.4", "2"]],
    [["1E400", "0.3", "1"], ["0.1", "0.4", "2"]],
    [["1e-400", "0.3", "1"], ["0.1", "0.4", "2"]],
    [["0.5", "0.6", "100"], ["0.7", "0.2", "200"]],
    [["0.2", "0.3", "100"], ["0.1", "0.4", "200"]],
    [["0.1", "0.2", "0.1", "100"], ["0.3", "0.1", "0.2", "150"], ["0.2", "0.1", "0.3", "200"]],
    [["0.999999999999999999999", "1E-300", "1E308"], ["1E300", "0.5", "1E-308"]],
    [["", "0.3", "1"], ["0.1", "0.4", "2"]],
    [["0.2", "0.3", ""], ["0.1", "0.4", "2"]],
]


def table(rng):
    if rng.randrange(20) == 0:
        return rng.choice(SPECIAL)
    n = rng.choice([1, 2, 2, 3, 3, 4, 5, 5, 6, 8, 12]) if rng.randrange(200) else 40
    return [[coefficient(rng, n) for _ in range(n)] + [final_product(rng)] for _ in range(n)]


def main():
    count, seed = int(sys.argv[1]), int(sys.argv[2])
    rng = random.Random(seed)
    out = sys.stdout
    for k in range(count):
        if k:
            out.write("\n")
        for row in table(rng):
            out.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
