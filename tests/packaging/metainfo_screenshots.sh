#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo with the figures' screenshots (packaging/MetainfoScreenshots.cmake, as a build
# with HIDRO_SCREENSHOTS_URL writes it): one screenshot of each docs/figure-<page>.png, in the
# order of the pages, the first the default one, from the address given; valid for appstreamcli;
# and an address that is not https refused.
# Usage: metainfo_screenshots.sh <cmake> <source dir> <scratch dir>
set -euo pipefail
CMAKE="$1"
SOURCE="$2"
WORK="$3"
URL="https://docs.hidrostatica.test/"

fail() { echo "FAIL: $*" >&2; exit 1; }

command -v appstreamcli >/dev/null 2>&1 || { echo "SKIP: appstreamcli is not installed"; exit 77; }
rm -rf "$WORK"
mkdir -p "$WORK"
OUTPUT="$WORK/metainfo.xml"
"$CMAKE" -DSOURCE="$SOURCE/packaging/org.hidrostatica.Hidrostatica.metainfo.xml" \
    -DOUTPUT="$OUTPUT" -DDOCS="$SOURCE/docs" -DURL="$URL" \
    -P "$SOURCE/packaging/MetainfoScreenshots.cmake"

expected=$(cd "$SOURCE/docs" && ls figure-*.png | sed -E 's/figure-([0-9]+)\.png/\1/' | sort -n \
    | sed "s|.*|${URL}figure-&.png|")
listed=$(grep -oE '<image type="source">[^<]*</image>' "$OUTPUT" | sed -E 's/<[^>]*>//g')
[ -n "$expected" ] || fail "docs/ has no figure-<page>.png"
[ "$listed" = "$expected" ] || fail "the screenshots listed are
$listed
and not, in the order of the pages,
$expected"
[ "$(grep -c '<screenshot type="default">' "$OUTPUT")" -eq 1 ] || fail "not exactly one default"
grep -A1 '<screenshot type="default">' "$OUTPUT" | grep -q "Page $(echo "$expected" | head -1 \
    | sed -E 's/.*figure-([0-9]+)\.png/\1/') " || fail "the default screenshot is not the first page's"
appstreamcli validate --no-net "$OUTPUT" || fail "appstreamcli does not validate it"

if "$CMAKE" -DSOURCE="$SOURCE/packaging/org.hidrostatica.Hidrostatica.metainfo.xml" \
    -DOUTPUT="$WORK/refused.xml" -DDOCS="$SOURCE/docs" -DURL="http://docs.hidrostatica.test/" \
    -P "$SOURCE/packaging/MetainfoScreenshots.cmake" 2>/dev/null; then
    fail "an address that is not https was taken"
fi
echo "PASS: $(echo "$expected" | wc -l) screenshots"
