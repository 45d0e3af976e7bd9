#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# One bounded fuzzing run of fuzz_boxtexts over a scratch corpus seeded from fuzz/corpus, which
# is only read. A finding is kept in <findings dir>: add it to fuzz/corpus/boxtexts once it is
# understood. HIDRO_FUZZ_SECONDS sets how long the fuzzer runs (default: 60).
# Usage: bounded-run.sh <fuzzer> <fuzz source dir> <findings dir>
set -euo pipefail

fuzzer="$1"
sources="$2"
findings="$3"
seconds="${HIDRO_FUZZ_SECONDS:-60}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus"

status=0
"$fuzzer" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -dict="$sources/boxtexts.dict" -artifact_prefix="$scratch/" -print_final_stats=1 \
    "$scratch/corpus" "$sources/corpus/boxtexts" || status=$?
if [ "$status" -ne 0 ]; then
    mkdir -p "$findings"
    find "$scratch" -maxdepth 1 -type f -exec cp {} "$findings/" \;
    echo "The fuzzer found a fault; its input is in $findings"
fi
exit "$status"
