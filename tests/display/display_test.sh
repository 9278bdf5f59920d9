#!/usr/bin/env bash
# Starts the real editor on an X server in a scratch copy of the sample data, checks
# the window the server sees, draws one formation cell and presses Save with real
# pointer clicks, checks the bytes Save wrote, and closes the window.
# Usage: display_test.sh EDITOR MAKESAMPLE XCLOSEWINDOW
set -euo pipefail
editor=$(realpath "$1") makesample=$(realpath "$2") xclose=$(realpath "$3")

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# On a failure the editor's own output is printed too: it says what the program saw.
fail() {
    echo "FAIL: $*"
    if [ -s "$scratch/editor.log" ]; then
        echo "--- the editor's output:"
        cat "$scratch/editor.log"
    fi
    exit 1
}
scratch=$(mktemp -d)
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT
"$makesample" "$scratch" >/dev/null
cp "$scratch/ATTACK.OUT" "$scratch/original.out"

cd "$scratch"
QT_QPA_PLATFORM=xcb "$editor" >"$scratch/editor.log" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvane Editor 1\.02$' | head -n 1)
[ -n "$wid" ] || fail "no editor window appeared"

title=$(xdotool getwindowname "$wid")
[ "$title" = "Corvane Editor 1.02" ] || fail "title is '$title'"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 741 ] && [ "$HEIGHT" = 248 ] || fail "size is ${WIDTH}x${HEIGHT}"
[ "$X" = 305 ] && [ "$Y" = 450 ] || fail "position is ($X, $Y)"
echo "window: '$title' ${WIDTH}x${HEIGHT} at ($X, $Y)"

# Scenario 0's first squad is the one in the editor; its formation cell (0, 0) is
# bit 0 of mask byte 0. The grid's top-left cell is at (633, 25) in the window.
squad=$(od -An -tu2 -j $((67896 + 9)) -N2 original.out | tr -d ' ')
offset=$((48084 + 12 * squad))
xdotool mousemove --window "$wid" 641 33 click 1
sleep 0.3
xdotool mousemove --window "$wid" 672 232 click 1   # "Save" at (608, 220), 129 x 25

for _ in $(seq 1 100); do
    cmp -s original.out ATTACK.OUT || break
    sleep 0.1
done
changes=$(cmp -l original.out ATTACK.OUT || true)
[ -n "$changes" ] || fail "Save wrote nothing"
before=$(od -An -tu1 -j "$offset" -N1 original.out | tr -d ' ')
after=$((before ^ 1))
expected="$(printf '%d %o %o' $((offset + 1)) "$before" "$after")"
[ "$(echo "$changes" | awk '{$1=$1; print}')" = "$expected" ] ||
    fail "unexpected bytes changed (cmp -l): $changes; expected: $expected"
echo "saved: squad $squad mask byte 0 went from $before to $after, no other byte changed"

"$xclose" "$wid" || fail "the close request was refused"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then fail "the editor did not close"; fi
wait "$pid" || fail "the editor exited with status $?"
pid=
echo "display test passed"
