#!/bin/sh
# Builds the fuzz targets with clang into BUILD_FOLDER and runs each one for a bounded time
# on a copy of its corpus there (the committed corpus is never written). Installs nothing:
# clang++ with libFuzzer must already be on the machine.
#
#   tests/fuzz/run.sh BUILD_FOLDER
#
# CORVANE_FUZZ_SECONDS  seconds per target (default 60)
# CORVANE_FUZZ_CXX      the compiler (default clang++)
#
# Exits non-zero when a target crashes, breaks an invariant or a sanitizer reports.
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_FOLDER" >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
seconds=${CORVANE_FUZZ_SECONDS:-60}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${CORVANE_FUZZ_CXX:-clang++}"
cmake --build "$build" --parallel 2

failed=0
run_target() {
    target=$1
    max_len=$2
    seeds=$3
    corpus="$build/corpus/$target"
    rm -rf "$corpus"
    mkdir -p "$corpus" "$build/artifacts"
    cp "$here/corpus/$target/"* "$corpus/"
    if [ -n "$seeds" ]; then
        "$build/make_seeds" "$seeds" "$corpus"
    fi
    echo "== $target: $seconds s"
    if "$build/$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$target-" "$corpus"; then
        echo "== $target: passed"
    else
        echo "== $target: FAILED (exit $?), see $build/artifacts" >&2
        failed=1
    fi
}

run_target fuzz_namelist 20000 namelist
run_target fuzz_tables 4096 tables
run_target fuzz_patch 4096 ""
run_target fuzz_sheet 4096 ""
run_target fuzz_session 256 ""
exit $failed
