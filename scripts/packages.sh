# SPDX-FileCopyrightText: 2026 Equipo Hidrostática
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian packages the booklet needs, and a helper that installs the missing ones.
# Sourced by scripts/run, scripts/test and scripts/bench.

BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
    libespeak-ng-dev espeak-ng-data libpulse-dev
    fonts-liberation
    qt6-wayland qt6-translations-l10n
)

TEST_PACKAGES=(
    xvfb openbox xdotool x11-utils xclip imagemagick sox
    libxcb-xtest0-dev # the benchmarks click through XTest, and the test build compiles them
    pulseaudio pulseaudio-utils
    dbus-x11 at-spi2-core python3-pyatspi
    orca speech-dispatcher python3-speechd
    desktop-file-utils appstream dpkg-dev file lintian man-db
    weston reuse
    valgrind clang libclang-rt-dev
    locales
)

# Only for the benchmarks (scripts/bench).
BENCH_PACKAGES=(
    python3 libbenchmark-dev
)

# as_root <command...>: runs the command as root, through sudo when not root already.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The conversion tests also run under a Spanish C library locale.
ensure_spanish_locale() {
    if locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
        return 0
    fi
    echo "Generating the es_ES.UTF-8 locale"
    as_root sed -i 's/^# *\(es_ES.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null
}
