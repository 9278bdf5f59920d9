#!/usr/bin/env bash
# The Windows window's cost under Wine on Xvfb: the first frame of Corvane.exe on the
# sample against the same window written the plain way (bench/win32/plainwindow.cpp, on the
# same sample) and the one-label window (bench/win32/onelabel.cpp), interleaved
# (bench/win32/firstframe.cpp), and the size of the .exe as the ZIP holds it (stripped).
#
#   bench/win32/run.sh [ROUNDS]    default 20 rounds of one start of each
#
# Builds the Windows programs with scripts/windows.sh into build-windows and the sample
# generator into build-bench; runs in a Wine prefix of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=${1:-20}
"$root/scripts/install-deps.sh" wine wine64 xvfb xauth
zip=$("$root/scripts/windows.sh" "$root/build-windows" | tail -n 1)
build=${CORVANE_BENCH_BUILD:-"$root/build-bench"}
if [ ! -d "$build" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build "$build" --target makesample >/dev/null
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvane-winbench.XXXXXX")
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
(cd "$scratch" && unzip -q "$zip")
exe=$(ls "$scratch"/*/Corvane.exe)
"$build/sample/makesample" "$scratch/data" >/dev/null
echo "Corvane.exe: $(stat -c %s "$exe") bytes (stripped, in the ZIP)"
winpath() { echo "Z:$(realpath "$1" | tr / '\\')"; }
# The prefix is made on the X server the programs run on.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c 'wineboot -i >/dev/null 2>&1 &&
    wine "$@"' - "$root/build-windows/build/firstframe.exe" "$rounds" "$(winpath "$exe")" \
    "$(winpath "$scratch/data")" "$(winpath "$root/build-windows/build/plainwindow.exe")" \
    "$(winpath "$root/build-windows/build/onelabel.exe")"
