#!/usr/bin/env bash
# Builds the Windows ZIP, corvane-editor-VERSION-win64.zip (the editor Corvane.exe and the
# tool corvane-tables.exe with their texts), with MinGW-w64 from a fresh clone of this
# repository (what is committed on the branch checked out) in its own build folder
# (default: build-windows), and prints the ZIP's path as its last line. Installs the cross
# compiler, and what renders the editor's icon, when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build-windows"}
"$root/scripts/install-deps.sh" git cmake make g++-mingw-w64-x86-64-posix nlohmann-json3-dev \
    librsvg2-bin icoutils
jobs=$(nproc 2>/dev/null || echo 2)
jobs=$((jobs > 8 ? 8 : jobs))
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
rm -rf "$dir/source" "$dir/build"
git clone -q --no-hardlinks "$root" "$dir/source"
cmake -S "$dir/source" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCORVANE_WINDOW=OFF \
    -DCMAKE_TOOLCHAIN_FILE="$dir/source/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$dir/build" -j "$jobs" >/dev/null
(cd "$dir/build" && cpack -G ZIP >/dev/null)
ls "$dir"/build/corvane-editor-*-win64.zip
