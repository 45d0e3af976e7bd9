#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the screen reader Orca for a test, writing its debug log line by line.

Usage: orca_logged.py <debug log> [orca options...]

Orca writes its debug log through a buffered file, so a test reading the log while Orca runs
would see its lines late; here the log is opened line-buffered. Orca also refuses to start, or
with --replace kills, when another Orca of the same user runs: this one goes by a process name of
its own and does not look for others, so tests running at once and a user's own Orca leave each
other alone.
"""
import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"
PROCESS_NAME = "hidro-e2e-orca"


def main():
    log = sys.argv[1]
    plain_open = builtins.open

    def open_line_buffered(file, mode="r", *args, **kwargs):
        if file == log and "w" in mode:
            return plain_open(file, mode, buffering=1, encoding="utf-8")
        return plain_open(file, mode, *args, **kwargs)

    builtins.open = open_line_buffered
    launcher = runpy.run_path(ORCA, run_name="orca_launcher")
    name = PROCESS_NAME

    def set_process_name(_name):
        sys.argv[0] = name
        try:
            from ctypes import byref, cdll, create_string_buffer

            libc = cdll.LoadLibrary("libc.so.6")
            libc.prctl(15, byref(create_string_buffer(name.encode())), 0, 0, 0)
        except OSError:
            pass

    # The launcher's functions look their helpers up in the launcher's own globals.
    launcher = launcher["main"].__globals__
    launcher["setProcessName"] = set_process_name
    launcher["otherOrcas"] = lambda: []
    sys.argv = [ORCA, "--debug-file", log] + sys.argv[2:]
    sys.exit(launcher["main"]())


if __name__ == "__main__":
    main()
