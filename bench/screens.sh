#!/usr/bin/env bash
# Screenshots that show whether a change keeps the pixels:
#
#   bench/screens.sh shoot FOLDER [EDITOR]   the settled window and the window after one
#                                            edit of each kind (down.png: Down in the
#                                            scenario list, cell.png: a formation cell
#                                            clicked, arrow.png: +X, squad.png: the next
#                                            squad in ComboBox8), each after the one
#                                            before, then each drop-down list open
#                                            (open-ComboBoxN.png, with the screen below
#                                            the window), on the generated sample, under
#                                            Xvfb
#   bench/screens.sh compare FOLDER FOLDER   the number of differing pixels of each
#                                            picture; exits 1 unless all are identical
#
# EDITOR defaults to build-bench/app/Corvane. The tools are built into build-bench (or
# CORVANE_BENCH_BUILD); scripts/bench.sh installs the packages they need, and compare
# needs imagemagick.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CORVANE_BENCH_BUILD:-"$root/build-bench"}

shoot() {
    local folder=$1
    local editor=${2:-"$build/app/Corvane"}
    editor=$(realpath "$editor")
    mkdir -p "$folder"
    if [ ! -d "$build" ]; then
        cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    fi
    cmake --build "$build" --target xbench makesample >/dev/null
    local scratch
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvane-screens.XXXXXX")
    trap 'rm -rf "$scratch"' RETURN
    "$build/sample/makesample" "$scratch/data"
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$build/bench/xbench" shots "$(realpath "$folder")" --dir "$scratch/data" -- "$editor"
    ls "$folder"
}

compare_folders() {
    local status=0 name count
    for picture in "$1"/*.png; do
        name=$(basename "$picture")
        if [ ! -f "$2/$name" ]; then
            echo "$name: missing in $2"
            status=1
            continue
        fi
        # compare prints the count of differing pixels on stderr and exits 1 when any differ.
        count=$(compare -metric AE "$picture" "$2/$name" null: 2>&1) || status=1
        echo "$name: $count differing pixels"
    done
    if [ "$status" -eq 0 ]; then
        echo "identical"
    fi
    return "$status"
}

case "${1:-}" in
    shoot) shift; shoot "$@" ;;
    compare) [ $# -eq 3 ] || { echo "usage: $0 compare FOLDER FOLDER" >&2; exit 2; }
        compare_folders "$2" "$3" ;;
    *) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
