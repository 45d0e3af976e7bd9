#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the screen reader Orca for a test, writing its debug log line by line.

Usage: orca_logged.py <debug log> <settings folder>

Orca is started from its Python package, as its own launcher does once it has read its command
line: the debug log set (opened here line-buffered, so that a test reading it while Orca runs
sees each line as it is written), its settings loaded from the given folder, then Orca's main
loop. The launcher itself is not run: it renames its process "orca" and refuses to start, or with
--replace kills, when another process of that name of the same user runs, so tests running at
once and a user's own Orca would not leave each other alone.
"""
import sys

from orca import debug


def main():
    log, settings_folder = sys.argv[1:3]
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

    from orca import orca  # after the log is set, so that its start-up is logged too

    manager = orca.getSettingsManager()
    manager.activate(settings_folder, {})
    sys.path.insert(0, manager.getPrefsDir())
    sys.exit(orca.main())


if __name__ == "__main__":
    main()
