#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" g++ make cmake qt6-base-dev qt6-qpa-plugins \
    fonts-dejavu-core fonts-liberation2
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
