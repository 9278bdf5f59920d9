#!/usr/bin/env bash
# Starts the real editor on an X server with its accessibility bridge on, in a scratch
# copy of the sample data; runs Orca, the screen reader, over it and checks what Orca says
# (orca_check.py); reads it through the accessibility bus as a screen reader does
# (a11y_check.py); then closes it as a window manager would: it must end cleanly with its
# accessible objects. Runs its own X server and session bus when there are none.
# a11y_check.py reads the names it expects from the layout table, as LAYOUTDUMP writes it.
# Usage: a11y_test.sh EDITOR MAKESAMPLE XCLOSEWINDOW LAYOUTDUMP
set -euo pipefail
editor=$(realpath "$1") makesample=$(realpath "$2") xclose=$(realpath "$3")
layoutdump=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ -z "${CORVANE_A11Y_BUS:-}" ]; then
    # A session bus of its own: the accessibility bus is started on it on demand.
    export CORVANE_A11Y_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi

scratch=$(mktemp -d)
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$scratch"' EXIT

# Starts the editor on a fresh copy of the sample data in the scratch folder NAME, runs
# the check given, and closes the window: the editor must end cleanly.
# Usage: check_editor NAME COMMAND...
check_editor() {
    local folder="$scratch/$1"
    shift
    mkdir "$folder"
    "$makesample" "$folder/data" >/dev/null
    (cd "$folder/data" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$editor") &
    pid=$!
    "$@"

    local wid status=0
    wid=$(xdotool search --onlyvisible --name '^Corvane Editor 1\.02$' | head -n 1)
    # The checks changed lists and toggled formation cells: Ctrl+Z undoes them (an undo
    # with nothing left does nothing), so that closing has nothing to ask.
    xdotool key --delay 50 ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z \
        ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z ctrl+z
    sleep 0.3
    "$xclose" "$wid"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "FAIL: the editor did not close"
        exit 1
    fi
    wait "$pid" || status=$?
    pid=
    [ "$status" = 0 ] || { echo "FAIL: the editor exited with status $status"; exit 1; }
}

# What Orca says changes the lists: the bus check starts on the sample's own values.
check_editor orca timeout 200 /usr/bin/python3 "$here/orca_check.py" Corvane "$scratch/orca"
"$layoutdump" > "$scratch/layout.json"
check_editor bus timeout 60 /usr/bin/python3 "$here/a11y_check.py" Corvane "$scratch/layout.json"
echo "accessibility test passed"
