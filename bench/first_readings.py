#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Sums up the FIRSTREADING lines of bench_clicktosound --first-reading, one per process (each
the first X click of the floor in that process, then the first of the booklet), read from
standard input, into the FIGURE and NOTE lines of run-all.sh.
"""
import statistics
import sys

GOAL = 2.0


def spread(values):
    if len(values) < 2:
        return "%.2f ms (n = %d)" % (values[0], len(values))
    low, _, high = statistics.quantiles(values, n=4, method="inclusive")
    return ("median %.2f, quartiles %.2f to %.2f, min %.2f, max %.2f ms (n = %d)"
            % (statistics.median(values), low, high, min(values), max(values), len(values)))


def main():
    runs = {"floor": [], "booklet": []}
    for line in sys.stdin:
        words = line.split()
        if words and words[0] == "FIRSTREADING":
            fields = dict(word.split("=") for word in words[1:])
            runs["floor"].append(float(fields["floor_ms"]))
            runs["booklet"].append(float(fields["booklet_ms"]))
    if not runs["booklet"]:
        print("NOTE first reading of a process: nothing was heard")
        return 1
    for name in ("booklet", "floor"):
        print("NOTE click to sound, first reading of a process, %s: %s" % (name, spread(runs[name])))
    b, f = statistics.median(runs["booklet"]), statistics.median(runs["floor"])
    print("FIGURE click to first sound heard, first reading of a process [null sink] (median): "
          "booklet %.3f ms, floor %.3f ms, ratio %.2f (goal <= %.2fx: %s)"
          % (b, f, b / f, GOAL, "met" if b / f <= GOAL else "MISSED"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
