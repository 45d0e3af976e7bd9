#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the source tree states its copyright and licence, and every licence named has
# its text in LICENSES/: reuse lint, as a Debian packager would run it.
# Usage: reuse_lint.sh <source dir>
set -euo pipefail

command -v reuse >/dev/null 2>&1 || { echo "SKIP: reuse is not installed"; exit 77; }
reuse --root "$1" lint
