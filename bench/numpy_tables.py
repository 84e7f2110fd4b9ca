#!/usr/bin/env python3
"""The yardstick for leontief-calc on many tables: the same TAB tables, separated by empty lines,
read from the same file and solved with numpy.linalg.solve, one line per table.

Usage: numpy_tables.py FILE [--check CALC_OUTPUT]
Prints the tables, the time of the solves alone and of the whole run (read, parse, solve) on
standard error; with --check, the largest relative difference from leontief-calc's results.
"""
import sys
import time

import numpy


def tables(path):
    with open(path, newline="") as f:
        block = []
        for line in f.read().splitlines():
            if line:
                block.append([float(cell) for cell in line.split("\t")])
            elif block:
                yield numpy.array(block)
                block = []
        if block:
            yield numpy.array(block)


def main():
    started = time.perf_counter()
    parsed = list(tables(sys.argv[1]))
    solving = time.perf_counter()
    results = []
    for t in parsed:
        n = t.shape[0]
        results.append(numpy.linalg.solve(numpy.eye(n) - t[:, :n], t[:, n]))
    done = time.perf_counter()
    print(f"numpy: {len(parsed)} tables, solve {done - solving:.6f} s, "
          f"whole {done - started:.6f} s", file=sys.stderr)
    if len(sys.argv) > 3 and sys.argv[2] == "--check":
        with open(sys.argv[3]) as f:
            got = [float(v) for v in f.read().split()]
        want = numpy.concatenate(results)
        print(f"largest relative difference: {numpy.max(numpy.abs(got - want) / numpy.abs(want)):.3g}",
              file=sys.stderr)


main()
