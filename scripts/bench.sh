#!/usr/bin/env bash
# Installs what is missing, builds in Release into build-bench, writes the generated
# sample into a scratch folder and runs the benchmark there under Xvfb: the editor beside
# the same window built from stock Qt widgets, its floor programs and a hex editor (ghex)
# as a peer, in paired interleaved runs, started and driven from outside by bench/xbench.
# It prints the tables. Not part of the test suite.
#
#   scripts/bench.sh                          the editor built from this tree
#   scripts/bench.sh --editor PATH            another editor binary (the tree's editor is
#                                             then not built)
#   scripts/bench.sh --no-peer                without the hex editor (not installed either)
#   scripts/bench.sh --no-floors              against the stock window only
#   scripts/bench.sh --pairs 15 --reps 8      the defaults: pairs of runs, inputs of each
#                                             kind a run
#   taskset -c 0,1 scripts/bench.sh           on two cores
# CORVANE_BENCH_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_BENCH_BUILD:-"$root/build-bench"}

editor=""
peer=yes
args=()
while [ $# -gt 0 ]; do
    case "$1" in
        --editor) editor=$(realpath "$2"); shift 2 ;;
        --no-peer) peer=no; args+=("$1"); shift ;;
        *) args+=("$1"); shift ;;
    esac
done

packages=(g++ make cmake pkg-config qt6-base-dev qt6-qpa-plugins librsvg2-bin fonts-dejavu-core
    fonts-liberation2 xvfb xauth libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev)
if [ "$peer" = yes ]; then
    packages+=(ghex)
fi
"$root/scripts/install-deps.sh" "${packages[@]}"

targets=(floor_label floor_listgrid stock_window xbench makesample)
if [ -z "$editor" ]; then
    targets+=(Corvane)
    editor="$build/app/Corvane"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvane-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$build/sample/makesample" "$scratch/data"

echo "nproc: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg), editor: $editor"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$build/bench/xbench" run --editor "$editor" --label "$build/bench/floor_label" \
    --listgrid "$build/bench/floor_listgrid" --stock "$build/bench/stock_window" --data "$scratch/data" --log "$scratch/programs.log" \
    ${args[@]+"${args[@]}"}
