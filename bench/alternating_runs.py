#!/usr/bin/env python3
"""Times whole commands side by side: one warm-up run each, then ROUNDS rounds in which every
command runs once, in turn, so that a drift in the machine's speed touches them alike. Prints
each command's median wall time (with the fastest and slowest run) and the median, over the
rounds, of its time over the first command's.

Usage: alternating_runs.py ROUNDS NAME=COMMAND...   (each COMMAND run by /bin/sh)
"""
import statistics
import subprocess
import sys
import time


def run(command):
    started = time.perf_counter()
    subprocess.run(["/bin/sh", "-c", command], stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - started


def main():
    rounds = int(sys.argv[1])
    named = [arg.split("=", 1) for arg in sys.argv[2:]]
    for _, command in named:
        run(command)
    times = [[] for _ in named]
    for _ in range(rounds):
        for k, (_, command) in enumerate(named):
            times[k].append(run(command))
    width = max(len(name) for name, _ in named)
    for k, (name, _) in enumerate(named):
        ratios = [t / first for t, first in zip(times[k], times[0])]
        print("  %-*s  median %7.3f s  (%.3f to %.3f)  %5.2f x %s"
              % (width, name, statistics.median(times[k]), min(times[k]), max(times[k]),
                 statistics.median(ratios), named[0][0]))


main()
