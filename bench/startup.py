#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the booklet against its floor, run by startup.sh on the benchmarks' desktop.

For each platform the two programs are run in turn, floor then booklet, over and over (after a
few warm-up pairs that are not counted), so that whatever the machine is doing weighs on both
alike. A run is timed from just before the process is spawned until it has been reaped; both
programs end themselves at their first painted window. The same runs give the peak RSS (the
kernel's high-water mark, from wait4). The steady memory is the resident set of a process whose
window has been shown for 2 s, which the programs print themselves (--steady-ms).

Prints FIGURE and NOTE lines as the other benchmarks do.
Usage: startup.py <build dir>   (BENCH_STARTUP_RUNS, BENCH_STARTUP_WARMUP, BENCH_STEADY_RUNS)
"""

import os
import statistics
import sys
import time

STARTUP_GOAL = 1.2
MEMORY_GOAL = 1.25
SIZE_GOAL_MB = 1.5
STEADY_MS = 2000


def spawn(program, arguments, platform, stdout_fd):
    environment = dict(os.environ, QT_QPA_PLATFORM=platform)
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        actions = [
            (os.POSIX_SPAWN_DUP2, stdout_fd if stdout_fd is not None else devnull, 1),
            (os.POSIX_SPAWN_DUP2, devnull, 2),
        ]
        return os.posix_spawn(program, [program, *arguments], environment, file_actions=actions)
    finally:
        os.close(devnull)


def reap(pid, name):
    _, status, usage = os.wait4(pid, 0)
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit("[bench] FAIL: %s ended with status %d" % (name, status))
    return usage


def timed_run(program, platform):
    """Milliseconds from spawn to reaped, and the peak RSS in KB."""
    started = time.perf_counter_ns()
    pid = spawn(program, [], platform, None)
    usage = reap(pid, program)
    ended = time.perf_counter_ns()
    return (ended - started) / 1e6, usage.ru_maxrss


def steady_run(program, platform):
    """The resident set in KB after the window has been shown for STEADY_MS."""
    reader, writer = os.pipe()
    try:
        pid = spawn(program, ["--steady-ms", str(STEADY_MS)], platform, writer)
    finally:
        os.close(writer)
    with os.fdopen(reader) as output:
        text = output.read()
    reap(pid, program)
    for line in text.splitlines():
        if line.startswith("MEMORY "):
            fields = dict(field.split("=") for field in line.split()[1:])
            return int(fields["rss_kb"])
    sys.exit("[bench] FAIL: %s printed no MEMORY line" % program)


def interleaved(programs, runs, warmup, measure):
    """measure(program) for each program in turn, runs times after warmup rounds."""
    results = {name: [] for name in programs}
    for round_number in range(warmup + runs):
        for name, program in programs.items():
            value = measure(program)
            if round_number >= warmup:
                results[name].append(value)
    return results


def quartiles(values):
    low, _, high = statistics.quantiles(values, n=4, method="inclusive")
    return low, high


def spread(values, unit, digits):
    low, high = quartiles(values)
    form = "%%.%df" % digits
    numbers = [form % v for v in (statistics.median(values), low, high, min(values), max(values))]
    return ("median %s, quartiles %s to %s, min %s, max %s%s (n = %d)"
            % (*numbers, " " + unit if unit else "", len(values)))


def verdict(met):
    return "met" if met else "MISSED"


def report_startup(platform, times):
    booklet, floor = times["booklet"], times["floor"]
    for name in ("booklet", "floor"):
        print("NOTE start-up [%s] %s: %s" % (platform, name, spread(times[name], "ms", 1)))
    # Each booklet run against the floor run just before it: the machine's drift cancels.
    pair_ratios = [b / f for b, f in zip(booklet, floor)]
    print("NOTE start-up [%s] ratio of each pair: %s"
          % (platform, spread(pair_ratios, "", 3)))
    b, f = statistics.median(booklet), statistics.median(floor)
    print("FIGURE start-up [%s] (process start to first painted window, median): booklet %.1f ms, "
          "floor %.1f ms, ratio %.2f (goal <= %.2fx: %s)"
          % (platform, b, f, b / f, STARTUP_GOAL, verdict(b / f <= STARTUP_GOAL)))


def report_memory(title, platform, values):
    b, f = statistics.median(values["booklet"]), statistics.median(values["floor"])
    for name in ("booklet", "floor"):
        print("NOTE %s [%s] %s: %s" % (title, platform, name, spread(values[name], "KB", 0)))
    print("FIGURE %s [%s] (median): booklet %d KB, floor %d KB, ratio %.2f (goal <= %.2fx: %s)"
          % (title, platform, b, f, b / f, MEMORY_GOAL, verdict(b / f <= MEMORY_GOAL)))


def report_sizes(build):
    program = os.path.join(build, "app", "hidrostatica")
    size_mb = os.path.getsize(program) / 1e6
    print("FIGURE executable size (app/hidrostatica, Release): %.2f MB (goal <= %.1f MB: %s)"
          % (size_mb, SIZE_GOAL_MB, verdict(size_mb <= SIZE_GOAL_MB)))
    brought = ["libhidrostatica-speech.so", "hidrostatica-espeak.so"]
    print("NOTE beside the executable: %s"
          % ", ".join("%s %.0f KB" % (name, os.path.getsize(os.path.join(build, "app", name)) / 1e3)
                      for name in brought))


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(os.environ.get("BENCH_STARTUP_RUNS", "40"))
    warmup = int(os.environ.get("BENCH_STARTUP_WARMUP", "5"))
    steady_runs = int(os.environ.get("BENCH_STEADY_RUNS", "5"))
    programs = {
        "floor": os.path.join(build, "bench", "bench_startup_floor"),
        "booklet": os.path.join(build, "bench", "bench_startup"),
    }
    for platform in ("offscreen", "xcb"):
        print("[bench] start-up under %s: %d pairs after %d warm-up pairs"
              % (platform, runs, warmup), file=sys.stderr, flush=True)
        results = interleaved(programs, runs, warmup,
                              lambda program: timed_run(program, platform))
        report_startup(platform, {name: [t for t, _ in values]
                                  for name, values in results.items()})
        report_memory("peak RSS at start-up", platform,
                      {name: [rss for _, rss in values] for name, values in results.items()})
        print("[bench] steady memory under %s: %d pairs" % (platform, steady_runs),
              file=sys.stderr, flush=True)
        steady = interleaved(programs, steady_runs, 0,
                             lambda program: steady_run(program, platform))
        report_memory("RSS after %.0f s shown" % (STEADY_MS / 1000), platform, steady)
        sys.stdout.flush()
    report_sizes(build)


if __name__ == "__main__":
    main()
