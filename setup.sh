#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets Quillory up on Debian 12 and then runs it, tests it or packages it:
#   bash setup.sh run      install what is missing, build, lay out build/program, start Quillory
#   bash setup.sh test     the same set-up, then every test, headless
#   bash setup.sh package  the same set-up, then the Debian package, in build/
#   bash setup.sh deps     only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in
run | test | package | deps) ;;
*)
    echo "usage: bash setup.sh run|test|package|deps" >&2
    exit 2
    ;;
esac

# Names of real packages only: dpkg never reports a name that another package merely provides
# as installed, so such a name would send every run to apt again, and to the network.
packages=(
    cmake ninja-build g++ pkg-config ccache groff-base
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
    libsqlite3-dev sqlite3 libicu-dev python3 python3-vobject poppler-utils librsvg2-bin
    at-spi2-core python3-pyatspi dbus-daemon dbus-bin
    libgtest-dev libbenchmark-dev
    fonts-dejavu-core fonts-liberation2
    xvfb xauth xdotool trayer imagemagick xclip openbox x11-utils
    dpkg-dev file lintian desktop-file-utils appstream libglib2.0-bin locales
    clang libclang-rt-14-dev llvm clang-format clang-tidy
    qtkeychain-qt6-dev python3-radicale xandikos vdirsyncer apache2-utils gnome-keyring
    libsecret-tools openssl procps
)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# The end-to-end tests also run under these locales.
generate_locales() {
    local missing=() locale
    for locale in en_US.UTF-8 de_DE.UTF-8; do
        locale -a 2>/dev/null | grep -qx "${locale%.UTF-8}.utf8" || missing+=("$locale")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Generating locales: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    for locale in "${missing[@]}"; do
        grep -qx "$locale UTF-8" /etc/locale.gen 2>/dev/null ||
            echo "$locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo[@]}" locale-gen >/dev/null
}

# A rebuild compiles only what changed since any earlier build of this machine, in any checkout:
# ccache keys its results on paths relative to the checkout.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build() {
    local werror=OFF
    [ -n "${CI:-}" ] && werror=ON
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WERROR="$werror" \
        "${compiler_cache[@]}" >/dev/null
    cmake --build build
}

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
# for a bounded time (tests/fuzz/README.md). Its own folder, built with clang for libFuzzer: only
# what these checks run, unoptimised but for the fuzzed readers (it halves the build), with line
# tables for readable reports. Any report fails the run.
sanitizer_checks() {
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
        "${compiler_cache[@]}" \
        -DCMAKE_CXX_FLAGS="-O0 -gline-tables-only" -DQUILLORY_SANITIZE=ON \
        -DQUILLORY_BUILD_BENCH=OFF >/dev/null
    cmake --build build-sanitize --target quillory quillory_tests fuzz_targets
    export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
    ctest --test-dir build-sanitize --output-on-failure -j2 -L '^gtest$'
    bash tests/fuzz/run-fuzzers.sh build-sanitize "${QUILLORY_FUZZ_SECONDS:-45}"
}

# The code's layout as clang-format lays it out, and clang-tidy's checks over src/ (.clang-tidy),
# every finding an error. clang-tidy's verdicts are kept between runs, as the compiler's objects.
code_checks() {
    find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format --dry-run --Werror
    /usr/bin/python3 tools/tidy_check.py build
}

install_missing
generate_locales
if [ "$mode" = deps ]; then
    exit
fi
build

if [ "$mode" = package ]; then
    (cd build && cpack -G DEB)
    echo "The package is in build/: install it with 'apt install ./build/quillory_*.deb'."
    exit
fi

if [ "$mode" = test ]; then
    code_checks
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j2
    sanitizer_checks
    exit
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Quillory is built in build/program, but there is no display here: run it from a desktop session with 'build/program/quillory', or headless with 'xvfb-run -a build/program/quillory'."
    exit 0
fi
exec build/program/quillory
