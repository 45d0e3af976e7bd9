#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of the booklet against its floor, and what a user does next, run by startup.sh on
the benchmarks' desktop.

The two programs are always run in turn, floor then booklet, over and over (start-up after a
few warm-up pairs that are not counted), so that whatever the machine is doing weighs on both
alike; each figure gives medians and quartiles.

Start-up, for each platform: a run is timed from just before the process is spawned until it
has been reaped; both programs end themselves at their first painted window. The same runs give
the peak RSS (the kernel's high-water mark, from wait4). The steady memory is the resident set
of a process whose window has been shown for 2 s, which the programs print themselves
(--steady-ms).

Journeys, under Xvfb with openbox, each process clicking its own windows as a user does, through
the X server (ProcessProbe, XClick): "Abrir Libro" clicked 44 ms after the cover's first paint,
and again 2 s after it, once the work done ahead has finished, each to the painted book, with the
longest stall of the event loop from the click until 400 ms after that paint; the first page
shown in the process (a short page) after that second opening, to its painted text; and "Salir"
clicked while a page is read aloud, timed from the click until the process is gone (reaped
here), with the session's sound server answering, stopped with SIGSTOP just before the click,
and stopped before the program starts.

Prints FIGURE and NOTE lines as the other benchmarks do.
Usage: startup.py <build dir> [start-up] [opening] [salir]   (all three parts by default;
BENCH_STARTUP_RUNS, BENCH_STARTUP_WARMUP, BENCH_STEADY_RUNS,
BENCH_OPEN_RUNS, BENCH_SALIR_RUNS, BENCH_SALIR_HUNG_RUNS)
"""

import os
import signal
import statistics
import sys
import time

STARTUP_GOAL = 1.2
MEMORY_GOAL = 1.25
SIZE_GOAL_MB = 1.5
STEADY_MS = 2000
AT_ONCE_MS = 44  # "Abrir Libro" clicked this soon after the cover's first paint
LATER_MS = 2000  # and this long after it, once the work done ahead is over
STALL_LIMIT_MS = 16.0
PAGE_GOAL = 1.2
SALIR_GOAL = 1.2
SALIR_HUNG_LIMIT_MS = 100.0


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


def sound_server_pid():
    with open(os.path.join(os.environ["PULSE_RUNTIME_PATH"], "pid")) as pid_file:
        return int(pid_file.read().strip())


def journey_run(program, arguments, server_stopped_before=False):
    """Runs the program with the probe's arguments under xcb; the probe's lines by their first
    word, as dicts of numbers, SALIR with the milliseconds from its click until the process was
    reaped (gone_ms)."""
    server = sound_server_pid() if server_stopped_before or "--salir" in arguments else 0
    if server_stopped_before:
        os.kill(server, signal.SIGSTOP)
    reader, writer = os.pipe()
    try:
        pid = spawn(program, arguments, "xcb", writer)
    finally:
        os.close(writer)
    try:
        with os.fdopen(reader) as output:
            text = output.read()
        reap(pid, program)
        gone_ns = time.monotonic_ns()
    finally:
        if server:
            os.kill(server, signal.SIGCONT)  # the probe may have stopped it too
    lines = {}
    for line in text.splitlines():
        words = line.split()
        if words and words[0] in ("OPEN", "PAGE", "SALIR"):
            lines[words[0]] = {key: float(value)
                               for key, value in (word.split("=") for word in words[1:])}
    if "SALIR" in lines:
        lines["SALIR"]["gone_ms"] = (gone_ns - lines["SALIR"]["clicked_ns"]) / 1e6
    return lines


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


def report_journey_ratio(title, values, goal):
    b, f = statistics.median(values["booklet"]), statistics.median(values["floor"])
    for name in ("booklet", "floor"):
        print("NOTE %s %s: %s" % (title, name, spread(values[name], "ms", 2)))
    if goal is None:
        verdict_text = "for comparison"
    else:
        verdict_text = "goal <= %.2fx: %s" % (goal, verdict(b / f <= goal))
    print("FIGURE %s (median): booklet %.2f ms, floor %.2f ms, ratio %.2f (%s)"
          % (title, b, f, b / f, verdict_text))


def report_stalls(title, values):
    booklet, floor = values["booklet"], values["floor"]
    over = sum(1 for v in booklet if v > STALL_LIMIT_MS)
    for name in ("booklet", "floor"):
        print("NOTE %s %s: %s" % (title, name, spread(values[name], "ms", 2)))
    print("FIGURE %s (max): booklet %.2f ms (median %.2f, over %.0f ms in %d of %d runs), floor "
          "%.2f ms (goal <= %.0f ms: %s)"
          % (title, max(booklet), statistics.median(booklet), STALL_LIMIT_MS, over, len(booklet),
             max(floor), STALL_LIMIT_MS, verdict(max(booklet) <= STALL_LIMIT_MS)))


def journeys(programs, runs, title_prefix, arguments):
    """The probe's lines of runs interleaved pairs, by program and line."""
    print("[bench] %s: %d pairs" % (title_prefix, runs), file=sys.stderr, flush=True)
    return interleaved(programs, runs, 0, lambda program: journey_run(program, arguments))


def measure_opening(programs, runs):
    for when, after_ms, page in (("at once", AT_ONCE_MS, False),
                                 ("after the work done ahead", LATER_MS, True)):
        arguments = ["--open-after-ms", str(after_ms)] + (["--page"] if page else [])
        results = journeys(programs, runs, "opening the book %s" % when, arguments)
        title = ("open the book %s (X click %d ms after the cover's paint to the painted book) "
                 "[xcb]" % (when, after_ms))
        report_journey_ratio(title, {name: [r["OPEN"]["painted_ms"] for r in values]
                                     for name, values in results.items()}, None)
        report_stalls("longest loop stall, open the book %s (click to 400 ms after the paint) "
                      "[xcb]" % when,
                      {name: [r["OPEN"]["stall_ms"] for r in values]
                       for name, values in results.items()})
        if page:
            report_journey_ratio(
                "first page shown in the process, a short page (X click to the painted text, "
                "against a bare button that sets the text) [xcb]",
                {name: [r["PAGE"]["painted_ms"] for r in values]
                 for name, values in results.items()}, PAGE_GOAL)


def measure_salir(programs, runs, hung_runs):
    conditions = (("running", "while reading, server answering", runs),
                  ("stopped", "server stopped while reading", hung_runs),
                  ("stopped-before", "server stopped before the start", hung_runs))
    for server, condition, count in conditions:
        if count <= 0:
            continue
        print("[bench] Salir, %s: %d pairs" % (condition, count), file=sys.stderr, flush=True)
        results = interleaved(
            programs, count, 0,
            lambda program: journey_run(program, ["--open-after-ms", "500", "--salir", server],
                                        server_stopped_before=server == "stopped-before"))
        values = {name: [r["SALIR"]["gone_ms"] for r in values]
                  for name, values in results.items()}
        title = ("Salir, %s (X click to the process gone; the floor a bare button that quits) "
                 "[xcb]" % condition)
        if server == "running":
            report_journey_ratio(title, values, SALIR_GOAL)
            continue
        for name in ("booklet", "floor"):
            print("NOTE %s %s: %s" % (title, name, spread(values[name], "ms", 1)))
        worst = max(values["booklet"])
        print("FIGURE %s (max): booklet %.1f ms, floor %.1f ms (goal <= %.0f ms: %s)"
              % (title, worst, max(values["floor"]), SALIR_HUNG_LIMIT_MS,
                 verdict(worst <= SALIR_HUNG_LIMIT_MS)))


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
    parts = sys.argv[2:] or ["start-up", "opening", "salir"]
    programs = {
        "floor": os.path.join(build, "bench", "bench_startup_floor"),
        "booklet": os.path.join(build, "bench", "bench_startup"),
    }
    for platform in ("offscreen", "xcb") if "start-up" in parts else ():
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
    if "opening" in parts:
        measure_opening(programs, int(os.environ.get("BENCH_OPEN_RUNS", "20")))
        sys.stdout.flush()
    if "salir" in parts:
        measure_salir(programs, int(os.environ.get("BENCH_SALIR_RUNS", "10")),
                      int(os.environ.get("BENCH_SALIR_HUNG_RUNS", "5")))
    report_sizes(build)


if __name__ == "__main__":
    main()
