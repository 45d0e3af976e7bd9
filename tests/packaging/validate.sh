#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the desktop entry or the AppStream metainfo with the tool desktops use to read them.
# Usage: validate.sh desktop|metainfo <file>
set -euo pipefail

kind="$1"
file="$2"

require() {
    command -v "$1" >/dev/null 2>&1 || { echo "SKIP: $1 is not installed"; exit 77; }
}

case "$kind" in
desktop)
    require desktop-file-validate
    # It exits 0 on warnings and hints (such as a second main category); the entry has none.
    report=$(desktop-file-validate "$file" 2>&1) || { echo "$report"; exit 1; }
    echo "$report"
    if [ -n "$report" ]; then
        exit 1
    fi
    ;;
metainfo)
    require appstreamcli
    # Fails on errors and warnings, not on infos and pedantic remarks.
    appstreamcli validate --no-net "$file"
    ;;
*)
    echo "unknown kind: $kind" >&2
    exit 2
    ;;
esac
