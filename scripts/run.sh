#!/usr/bin/env bash
# Installs what is missing, builds and starts the editor in FOLDER (the folder that
# holds ATTACK.OUT and lists/). With no folder it makes a fresh scratch copy of the
# generated sample data and starts there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" g++ make cmake qt6-base-dev qt6-qpa-plugins fonts-dejavu-core fonts-liberation2 nlohmann-json3-dev
"$root/scripts/build.sh" "$root/build"
if [ $# -ge 1 ]; then
    folder=$(cd "$1" && pwd)
else
    folder=$(mktemp -d "${TMPDIR:-/tmp}/corvane-sample.XXXXXX")
    "$root/build/sample/makesample" "$folder"
    echo "Sample data in $folder"
fi
cd "$folder"
exec "$root/build/app/Corvane"
