#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test executable under valgrind's memcheck. A definite or indirect leak, an invalid
# memory access or a decision on an uninitialised value fails the run (status 99); the
# suppression files keep out third-party errors, each narrow and explained where it is written.
#
#   memcheck.sh <executable> [<suppression file>...] [-- <test arguments>...]
#
# Exit status 77 (skipped) when valgrind is not installed.
set -euo pipefail

if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed (Debian package valgrind)"
    exit 77
fi

executable=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options+=("--suppressions=$1")
    shift
done
if [ "${1:-}" = "--" ]; then
    shift
fi

exec valgrind --tool=memcheck --error-exitcode=99 \
    --leak-check=full --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --num-callers=40 --gen-suppressions=all "${options[@]}" \
    "$executable" "$@"
