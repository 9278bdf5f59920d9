#!/usr/bin/env bash
# Instruction counts (callgrind) of what the benchmark measures, which do not depend on
# the machine's load:
#
#   bench/profile.sh FOLDER [EDITOR] [REPS]
#
# runs the editor (default build-bench/app/Corvane), stock_window, floor_label and
# floor_listgrid under
# valgrind --tool=callgrind on the generated sample under Xvfb, driven by xbench as in
# the benchmark, and writes into FOLDER one profile per part:
#   PROGRAM.startup.callgrind        exec to the settled window
#   PROGRAM.KIND.callgrind           REPS inputs of one kind (down, cell, arrow, squad),
#                                    after the unmeasured first one (default 4)
# and the top of each by inclusive count into PROGRAM.PART.txt. The tools are built into
# build-bench (or CORVANE_BENCH_BUILD); scripts/bench.sh installs what they need, this
# script adds valgrind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_BENCH_BUILD:-"$root/build-bench"}
folder=$(realpath -m "${1:?usage: bench/profile.sh FOLDER [EDITOR] [REPS]}")
editor=$(realpath "${2:-"$build/app/Corvane"}")
reps=${3:-4}

"$root/scripts/install-deps.sh" valgrind
cmake --build "$build" --target xbench makesample stock_window floor_label floor_listgrid >/dev/null
mkdir -p "$folder"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvane-profile.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$build/sample/makesample" "$scratch/data"

# Under callgrind a program runs some 50 times slower: the quiet periods grow to match.
profile() {
    local name=$1 only=$2
    shift 2
    local out="$scratch/$name"
    mkdir -p "$out"
    # The hooks' variables are for the shell xbench runs each hook in.
    # shellcheck disable=SC2016
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$build/bench/xbench" drive --dir "$scratch/data" --reps "$reps" --only "$only" \
        --settle-ms 6000 --quiet-ms 2500 --first-ms 30000 --map-ms 180000 \
        --log "$out/valgrind.log" \
        --hook-settled 'callgrind_control -d startup $XBENCH_PID >/dev/null' \
        --hook-before 'callgrind_control -z $XBENCH_PID >/dev/null' \
        --hook-after 'callgrind_control -d $XBENCH_KIND $XBENCH_PID >/dev/null' \
        -- /usr/bin/valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" "$@"
    # Each dump names its part in its trigger line.
    for dump in "$out"/cg.*.*; do
        local part
        part=$(sed -n 's/^desc: Trigger: dump //p' "$dump")
        [ -n "$part" ] || continue
        cp "$dump" "$folder/$name.$part.callgrind"
        callgrind_annotate --inclusive=yes "$dump" >"$out/annotated" 2>/dev/null
        awk '/PROGRAM TOTALS/ { shown = 1 } shown && lines++ < 120' "$out/annotated" |
            cut -c1-220 >"$folder/$name.$part.txt"
    done
}

# CORVANE_PROFILE names the programs to profile (default: all four).
for program in ${CORVANE_PROFILE:-editor stock_window floor_label floor_listgrid}; do
    case "$program" in
        editor) profile editor all "$editor" ;;
        stock_window) profile stock_window all "$build/bench/stock_window" ;;
        floor_label) profile floor_label startup "$build/bench/floor_label" ;;
        floor_listgrid) profile floor_listgrid all "$build/bench/floor_listgrid" ;;
    esac
done
for summary in "$folder"/*.txt; do
    printf '%-36s %s\n' "$(basename "$summary" .txt)" "$(head -1 "$summary")"
done
