#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite in a normal build,
# the .deb made from that build and checked, the Windows build of the tool run under Wine
# against the Linux one and the Windows editor under Wine on Xvfb, the same suite again
# with address and undefined-behaviour sanitizers (the random file round trip over 10000
# files there), and a bounded run of each fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" g++ make cmake qt6-base-dev qt6-qpa-plugins \
    fonts-dejavu-core fonts-liberation2 xvfb xauth xdotool libxcb1-dev \
    clang libclang-rt-14-dev nlohmann-json3-dev
# The window's icon (rendered at build time by rsvg-convert), the desktop test's window
# properties, and building and checking the .deb: its manual pages are made by help2man,
# read by man and the package is checked by lintian.
"$root/scripts/install-deps.sh" librsvg2-bin libqt6svg6 x11-utils dpkg-dev \
    desktop-file-utils appstream shared-mime-info libxml2-utils help2man man-db lintian
# The accessibility test: the accessibility bus, a session bus to start it on, the
# Python bindings a screen reader uses, and Orca, the screen reader.
"$root/scripts/install-deps.sh" at-spi2-core dbus-daemon python3-pyatspi orca
jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

echo "== test suite"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

echo "== package"
"$root/tests/app/package_test.sh" "$root/build"

echo "== the tool and the editor for Windows, under Wine"
# The ZIP built from a fresh clone (scripts/windows.sh): its tool run under Wine against the
# Linux tool of the first build, then its editor under Wine on an X server.
"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix wine wine64 python3 git
zip=$("$root/scripts/windows.sh" "$root/build-windows" | tail -n 1)
python3 "$root/tests/windows/wine_test.py" "$root/build/tool/corvane-tables" \
    "$root/build-windows/build" "$zip"
xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$root/tests/windows/window_test.py" \
    "$root/build" "$root/build-windows/build" "$zip"

echo "== test suite with sanitizers"
"$root/scripts/build.sh" "$root/build-sanitize" -DCORVANE_SANITIZE=ON
(cd "$root/build-sanitize" &&
    CORVANE_PROPERTY_FILES=10000 QTEST_FUNCTION_TIMEOUT=3600000 \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure --timeout 3600 -j "$jobs")

echo "== fuzzers"
CORVANE_FUZZ_SECONDS=${CORVANE_FUZZ_SECONDS:-60} "$root/tests/fuzz/run.sh" "$root/build-fuzz"
