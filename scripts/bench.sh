#!/usr/bin/env bash
# Installs what is missing, builds in Release into build-bench and runs the benchmark on
# the generated sample data in a scratch folder. Options go to corvanebench
# (--runs N start-ups of each kind, --reps N repetitions of each handler).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" g++ make cmake qt6-base-dev qt6-qpa-plugins fonts-dejavu-core fonts-liberation2
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
export QT_QPA_PLATFORM=offscreen
exec "$root/build-bench/bench/corvanebench" "$@"
