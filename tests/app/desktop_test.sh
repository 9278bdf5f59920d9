#!/usr/bin/env bash
# Starts the editor on an X server the way a menu entry or a terminal would: with the
# data folder, or the data file, as its argument and the current directory somewhere
# else. Checks that it works on the folder named, not the current one, and that its
# window carries the class the desktop entry promises and an icon. ICON_FORMAT says what
# the program carries its icon as: with "pixels" (sizes rendered at build time) the
# running window must have loaded no SVG library.
# Usage: desktop_test.sh EDITOR MAKESAMPLE DESKTOP_ENTRY [ICON_FORMAT]
set -euo pipefail
editor=$(realpath "$1") makesample=$(realpath "$2") entry=$(realpath "$3") format=${4:-svg}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
pid=
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        pid=
    fi
}
trap 'stop; rm -rf "$scratch"' EXIT

"$makesample" "$scratch/game" >/dev/null
mkdir "$scratch/empty" "$scratch/other"
cp -r "$scratch/game/lists" "$scratch/other/"
cp "$scratch/game/ATTACK.OUT" "$scratch/other/copy.out"

# Starts program $2 in folder $1 with the arguments that follow.
start_program() {
    local folder=$1 program=$2
    shift 2
    (cd "$folder" && exec env QT_QPA_PLATFORM=xcb "$program" "$@") &
    pid=$!
}
# Starts the editor in folder $1 with the arguments that follow.
start() {
    local folder=$1
    shift
    start_program "$folder" "$editor" "$@"
}
# The class (WM_CLASS's second part) of window $1.
window_class() {
    xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\2/p'
}
# The id of the first visible window whose title matches $1, waiting up to 20 seconds.
window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
no_error_box() { ! xdotool search --onlyvisible --name '^Corvane$' >/dev/null; }

# A good folder as the argument, started where there is no data: the window opens with no
# error box before it (a failed start-up shows the box first).
start "$scratch/empty" "$scratch/game"
wid=$(window '^Corvane Editor 1\.02$') || true
[ -n "$wid" ] || fail "no editor window for a data folder"
no_error_box || fail "an error box on a good data folder"
echo "folder argument: the editor started on $scratch/game"

wmclass=$(window_class "$wid")
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] && [ "$wmclass" = "$expected" ] ||
    fail "the window's class is '$wmclass', the desktop entry says '$expected'"
# The icon is set just after the window's first frame: give it up to five seconds.
for _ in $(seq 50); do
    icon=$(xprop -id "$wid" _NET_WM_ICON)
    [[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] && break
    sleep 0.1
done
[[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] || fail "the window has no icon: $icon"
echo "window class '$wmclass' as in the desktop entry; the window has an icon"
if [ "$format" = pixels ]; then
    svg=$(grep -i -E 'svg' "/proc/$pid/maps" | awk '{print $6}' | sort -u) || true
    [ -z "$svg" ] || fail "the window's icon loaded SVG code: $svg"
    echo "no SVG library loaded for the icon"
fi
stop

# Started through a link of another name, the window keeps the class of the desktop entry.
ln -s "$editor" "$scratch/corvane-link"
start_program "$scratch/game" "$scratch/corvane-link"
wid=$(window '^Corvane Editor 1\.02$') || true
[ -n "$wid" ] || fail "no editor window when started through a link"
wmclass=$(window_class "$wid")
[ "$wmclass" = "$expected" ] ||
    fail "started through a link the window's class is '$wmclass', not '$expected'"
echo "started through a link: window class '$wmclass'"
stop

# The path of a data file of another name, in a folder with its lists.
start "$scratch/empty" "$scratch/other/copy.out"
[ -n "$(window '^Corvane Editor 1\.02$')" ] || fail "no editor window for a data file"
no_error_box || fail "an error box on a good data file"
echo "file argument: the editor started on $scratch/other/copy.out"
stop

# A folder without data, started where there is data: the argument wins and start-up
# fails there with the error box.
start "$scratch/game" "$scratch/empty"
[ -n "$(window '^Corvane$')" ] || fail "no error box for a folder without data"
echo "folder without data: the error box appeared"
stop
echo "desktop test passed"
