#!/usr/bin/env bash
# Installs what is missing, builds the editor and the sample generator (nothing else) and
# starts the editor on FOLDER: the folder that holds ATTACK.OUT and lists/, or the data
# file itself. With no folder it makes a fresh scratch copy of the generated sample data
# and starts there. It builds in build-run, apart from the test command's folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" g++ make cmake qt6-base-dev qt6-qpa-plugins libqt6svg6 \
    librsvg2-bin fonts-dejavu-core fonts-liberation2 nlohmann-json3-dev
build="$root/build-run"
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target Corvane makesample
if [ $# -ge 1 ]; then
    target=$1
else
    target=$(mktemp -d "${TMPDIR:-/tmp}/corvane-sample.XXXXXX")
    "$build/sample/makesample" "$target"
    echo "Sample data in $target"
fi
exec "$build/app/Corvane" "$target"
