#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build tree into a plain prefix, which gets none of the Debian package's own files,
# then builds the Debian package from the build tree, checks its control data and its files, has
# lintian check it as a Debian packager would, checks that the manual pages name every control and
# key and that the metainfo names every page's topic, describes the calculator and points at no
# made-up address, unpacks it into a scratch root and starts the unpacked program on a private X display until its cover window
# shows.
# Usage: tst_package.sh <build dir> <version> <icon sizes, ;-separated> <cmake> <cpack> <sanitized>
set -euo pipefail

BUILD_DIR="$1"
VERSION="$2"
IFS=';' read -r -a ICON_SIZES <<<"$3"
CMAKE="$4"
CPACK="$5"
SANITIZED="${6:-0}" # 1 for a sanitizer build

COVER_TITLE="Tapa"
DESKTOP_ID="hidrostatica"
METAINFO="usr/share/metainfo/org.hidrostatica.Hidrostatica.metainfo.xml"
# Loaded at run time, so dpkg-shlibdeps cannot find them; the rest it finds in the executable.
REQUIRED_DEPENDS=(
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpulse0 qt6-qpa-plugins qt6-wayland
    qt6-translations-l10n libespeak-ng1 espeak-ng-data fonts-liberation
)
LIB_DIR="usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/hidrostatica"
# What the manual pages (English, Spanish) must name: every control's caption and every key.
MAN_CONTROLS=(
    "Abrir Libro" "Índice" "Leer" "Vel." "Tono" "Cálculo de prensa Hidráulica" "Salir"
    "Fuerza a Realizar" "Area del embolo menor" "Peso a elevar" "Area del embolo mayor"
    "Calcular" "Reset" "Cerrar"
)
MAN_CONTROLS_EN=("Page text" "Voice rectangle")
MAN_CONTROLS_ES=("Texto de la página" "Rectángulo de la voz")
MAN_KEYS_EN=(Return Enter Space Ctrl+PageDown Ctrl+PageUp Ctrl+Home Ctrl+End PageUp PageDown F9 Escape Ctrl+Q
    Tab Shift+Tab "arrow keys" Ctrl+R)
MAN_KEYS_ES=(Intro Entrar Espacio "Ctrl+Av Pág" "Ctrl+Re Pág" Ctrl+Inicio Ctrl+Fin "Re Pág" "Av Pág" F9 Esc Ctrl+Q
    Tab Mayús+Tab "teclas de flecha" Ctrl+R)
# The eleven topics the metainfo's page list names, in English and in Spanish.
METAINFO_TOPICS=(introduction fluids density "specific weight" "surface tension"
    "hydrostatic pressure" "communicating vessels" viscosity Archimedes Pascal "hydraulic press"
    introducción fluidos densidad "peso específico" "tensión superficial" "presión hidrostática"
    "vasos comunicantes" viscosidad Arquímedes Pascal "prensa hidráulica")

WORK=$(mktemp -d /tmp/hidro-package.XXXXXX)
PIDS=()
SESSION_WORK="$WORK"
source "$(dirname "$0")/../../scripts/desktop-session.sh"

log() { echo "[package] $*"; }
fail() {
    echo "[package] FAIL: $*" >&2
    exit 1
}

cleanup() {
    local pid
    for pid in "${PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    session_stop
    rm -rf "$WORK"
}
trap cleanup EXIT

for tool in dpkg dpkg-deb dpkg-query dpkg-shlibdeps file gzip readelf lintian man Xvfb xdotool timeout; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "[package] SKIP: $tool is not installed"
        exit 77
    fi
done

log "building the program, its icons and its compressed documents"
"$CMAKE" --build "$BUILD_DIR" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" \
    --target hidrostatica hidrostatica-espeak hidro_assets hidro_package_docs >"$WORK/build.log" 2>&1 \
    || { cat "$WORK/build.log"; fail "the build failed"; }

log "a plain install, as into a prefix of a system other than Debian"
"$CMAKE" --install "$BUILD_DIR" --prefix "$WORK/plain" >"$WORK/install.log" 2>&1 \
    || { cat "$WORK/install.log"; fail "cmake --install failed"; }
[ -x "$WORK/plain/bin/hidrostatica" ] || fail "the plain install has no program"
[ -f "$WORK/plain/share/doc/hidrostatica/copyright" ] || fail "the plain install has no copyright"
DEBIAN_ONLY=$(cd "$WORK/plain" && find . -path '*/lintian/*' -o -name 'changelog*' | sort)
[ -z "$DEBIAN_ONLY" ] || fail "the plain install holds Debian's own files: $DEBIAN_ONLY"

log "building the package"
(cd "$BUILD_DIR" && "$CPACK" -G DEB -B "$WORK/out") >"$WORK/cpack.log" 2>&1 \
    || { cat "$WORK/cpack.log"; fail "cpack failed"; }
DEB="$WORK/out/hidrostatica_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$DEB" ] || { ls "$WORK/out"; fail "no $(basename "$DEB")"; }

log "control data"
field() { dpkg-deb --field "$DEB" "$1"; }
[ "$(field Package)" = "hidrostatica" ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "version is '$(field Version)'"
[ "$(field Section)" = "education" ] || fail "section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
DEPENDS=$(field Depends)
log "Depends: $DEPENDS"

# Every dependency is a package this system knows and has in a version that satisfies it (the
# program runs here, so it must be installed); this catches misspelt names and wrong versions.
IFS=',' read -r -a DEPEND_ITEMS <<<"$DEPENDS"
DEPEND_NAMES=()
for item in "${DEPEND_ITEMS[@]}"; do
    [[ "$item" != *'|'* ]] || fail "unexpected alternative in '$item'"
    if [[ "$item" =~ ^[[:space:]]*([a-z0-9.+-]+)[[:space:]]*(\(([<>=]+)[[:space:]]*([^\)]+)\))?[[:space:]]*$ ]]; then
        name="${BASH_REMATCH[1]}"
        relation="${BASH_REMATCH[3]}"
        wanted="${BASH_REMATCH[4]}"
    else
        fail "cannot read the dependency '$item'"
    fi
    DEPEND_NAMES+=("$name")
    installed=$(dpkg-query -W -f='${Status} ${Version}\n' "$name" 2>/dev/null \
        | awk '$1 == "install" && $3 == "installed" { print $4; exit }') || true
    [ -n "$installed" ] || fail "dependency $name is not a package installed here"
    if [ -n "$relation" ]; then
        dpkg --compare-versions "$installed" "$relation" "$wanted" \
            || fail "installed $name $installed does not satisfy $relation $wanted"
    fi
done
for name in "${REQUIRED_DEPENDS[@]}"; do
    printf '%s\n' "${DEPEND_NAMES[@]}" | grep -qx -- "$name" || fail "Depends lacks $name"
done

log "file list"
EXPECTED=(
    ./usr/bin/hidrostatica
    "./$LIB_DIR/libhidrostatica-speech.so"
    "./$LIB_DIR/hidrostatica-espeak.so"
    "./usr/share/applications/$DESKTOP_ID.desktop"
    "./$METAINFO"
    ./usr/share/doc/hidrostatica/copyright
    ./usr/share/doc/hidrostatica/changelog.gz
    ./usr/share/lintian/overrides/hidrostatica
    ./usr/share/man/man1/hidrostatica.1.gz
    ./usr/share/man/es/man1/hidrostatica.1.gz
    ./usr/share/icons/hicolor/scalable/apps/hidrostatica.svg
)
for size in "${ICON_SIZES[@]}"; do
    EXPECTED+=("./usr/share/icons/hicolor/${size}x${size}/apps/hidrostatica.png")
done
# Only these: a stray install rule (a test program, a library) would ship with the booklet.
dpkg-deb --contents "$DEB" | awk '$1 !~ /^d/ { print $6 }' | sort >"$WORK/files"
printf '%s\n' "${EXPECTED[@]}" | sort >"$WORK/expected"
diff -u "$WORK/expected" "$WORK/files" || fail "the package holds other files than expected"
dpkg-deb --contents "$DEB" | awk '$1 ~ /^-/ && $6 == "./usr/bin/hidrostatica" { print $1 }' \
    | grep -qx -- '-rwxr-xr-x' || fail "the program is not executable by everyone"

log "unpacking into a scratch root"
ROOT="$WORK/root"
dpkg -x "$DEB" "$ROOT"
PROGRAM="$ROOT/usr/bin/hidrostatica"

for size in "${ICON_SIZES[@]}"; do
    icon="$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/hidrostatica.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," \
        || fail "icon for ${size}x${size} is $(file -b "$icon")"
done

# A new version needs its own entry in both release histories.
CHANGELOG_VERSION=$(gzip -dc "$ROOT/usr/share/doc/hidrostatica/changelog.gz" \
    | sed -n '1s/^hidrostatica (\([^)]*\)).*/\1/p')
[ "$CHANGELOG_VERSION" = "$VERSION" ] || fail "the changelog's newest entry is '$CHANGELOG_VERSION'"
RELEASE_VERSION=$(grep -o '<release [^>]*version="[^"]*"' "$ROOT/$METAINFO" | head -1 \
    | sed 's/.*version="\([^"]*\)"/\1/')
[ "$RELEASE_VERSION" = "$VERSION" ] || fail "the metainfo's newest release is '$RELEASE_VERSION'"

if command -v appstreamcli >/dev/null 2>&1; then
    # The metainfo together with the desktop entry it launches and the icons beside it.
    appstreamcli validate-tree --no-net "$ROOT" || fail "the installed tree does not validate"
else
    log "appstreamcli is not installed: the installed tree is not validated"
fi

# The program finds its private library beside its plugin, relative to itself; nothing leads
# into the build tree.
runpath() { readelf -d "$1" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\1 \2/p'; }
[ "$(runpath "$PROGRAM")" = "RUNPATH \$ORIGIN/../${LIB_DIR#usr/}" ] \
    || fail "the program's library search path is '$(runpath "$PROGRAM")'"
[ "$(runpath "$ROOT/$LIB_DIR/hidrostatica-espeak.so")" = 'RUNPATH $ORIGIN' ] \
    || fail "the plugin's library search path is '$(runpath "$ROOT/$LIB_DIR/hidrostatica-espeak.so")'"
[ -z "$(runpath "$ROOT/$LIB_DIR/libhidrostatica-speech.so")" ] \
    || fail "the speech library carries a library search path"

log "lintian"
# Every tag, pedantic and experimental ones too, except those overridden with their reason. The
# private libraries need no ldconfig, so the package has no maintainer scripts.
dpkg-deb --ctrl-tarfile "$DEB" | tar -t | sed 's,^\./,,' | grep -v '^$' | sort >"$WORK/control-files"
printf '%s\n' control md5sums | diff -u - "$WORK/control-files" \
    || fail "the package has other control files than control and md5sums"
lintian -I -E --pedantic "$DEB" >"$WORK/lintian.log" 2>&1 || { cat "$WORK/lintian.log"; fail "lintian failed"; }
# As root lintian says it would rather not run so; that is not a finding.
grep -v '^running with root privileges is not recommended!$' "$WORK/lintian.log" >"$WORK/lintian.tags" || true
if [ "$SANITIZED" = 1 ]; then
    # A sanitizer build leaves out the hardening flags on purpose; such a package never ships.
    grep -vE ': hardening-no-(bindnow|fortify-functions) ' "$WORK/lintian.tags" >"$WORK/lintian.kept" || true
    mv "$WORK/lintian.kept" "$WORK/lintian.tags"
fi
[ ! -s "$WORK/lintian.tags" ] || { cat "$WORK/lintian.tags"; fail "lintian has something to say"; }
lintian -I -E --pedantic --show-overrides "$DEB" 2>/dev/null | grep -q '^O: hidrostatica: spelling-error-in-binary Autor Author' \
    || fail "the override of the spelling of Autor is not used"
for binary in usr/bin/hidrostatica "$LIB_DIR/hidrostatica-espeak.so" "$LIB_DIR/libhidrostatica-speech.so"; do
    ! readelf -S --wide "$ROOT/$binary" | grep -q ' \.comment ' || fail "$binary keeps its .comment section"
done

log "manual pages"
# man_text <page>: the page as a reader sees it, on one line per paragraph, hyphenation undone.
man_text() { MANWIDTH=1000 LC_ALL=C.UTF-8 man --nh --nj -l "$1" 2>/dev/null | col -b; }
check_names() {
    local page="$1" what="$2" name
    shift 2
    for name in "$@"; do
        grep -qF -- "$name" "$WORK/$page.txt" || fail "the $page manual page does not name the $what '$name'"
    done
}
man_text "$ROOT/usr/share/man/man1/hidrostatica.1.gz" >"$WORK/en.txt"
man_text "$ROOT/usr/share/man/es/man1/hidrostatica.1.gz" >"$WORK/es.txt"
check_names en control "${MAN_CONTROLS[@]}" "${MAN_CONTROLS_EN[@]}"
check_names es control "${MAN_CONTROLS[@]}" "${MAN_CONTROLS_ES[@]}"
check_names en key "${MAN_KEYS_EN[@]}"
check_names es key "${MAN_KEYS_ES[@]}"

log "metainfo"
for caption in Calcular Reset "F1/S1 = F2/S2" "Fuera de rango"; do
    grep -qF -- "$caption" "$ROOT/$METAINFO" || fail "the metainfo's description does not name '$caption'"
done
tr -s '[:space:]' ' ' <"$ROOT/$METAINFO" >"$WORK/metainfo.txt" # lines wrap anywhere
for topic in "${METAINFO_TOPICS[@]}"; do
    grep -qF -- "$topic" "$WORK/metainfo.txt" || fail "the metainfo's page list does not name '$topic'"
done
# No address is made up (the hosts kept for examples and tests lead nowhere).
MADE_UP_HOST='[a-z0-9.-]+\.(example|test|invalid|localhost)\b|example\.(com|org|net)\b'
if grep -qiE "$MADE_UP_HOST" "$ROOT/$METAINFO"; then
    fail "the metainfo points at $(grep -oiE "$MADE_UP_HOST" "$ROOT/$METAINFO" | head -1)"
fi

log "starting the unpacked program on a private display"
session_start_xvfb 130 140 || fail "no private display"
log "Xvfb on $DISPLAY"

# A clean environment, so nothing from the build tree or the caller's session reaches it; the
# session bus and sound server addresses lead nowhere, so that neither is started on its behalf.
(cd "$WORK" && exec env -i PATH=/usr/bin:/bin HOME="$WORK" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$WORK" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" PULSE_SERVER="unix:$WORK/no-sound" \
    "$PROGRAM") >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")

COVER=$(timeout 30 xdotool search --sync --onlyvisible --name "^${COVER_TITLE}\$" 2>/dev/null \
    | head -1) || true
if [ -z "$COVER" ]; then
    cat "$WORK/program.log"
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the unpacked program ended without a cover window"
    fail "no window titled '$COVER_TITLE' within 30 s"
fi
[ "$(xdotool getwindowpid "$COVER")" = "$PROGRAM_PID" ] \
    || fail "the cover window belongs to another process"
# Task bars match a window to its desktop entry by the window class.
xdotool search --class "^${DESKTOP_ID}\$" | grep -qx "$COVER" \
    || fail "the cover's window class does not name the desktop entry $DESKTOP_ID"
log "cover window $COVER shown by the unpacked program"

kill "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
log "PASS"
