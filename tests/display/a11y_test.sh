#!/usr/bin/env bash
# Starts the real editor on an X server with its accessibility bridge on, in a scratch
# copy of the sample data, and reads it through the accessibility bus as a screen reader
# does (a11y_check.py). Runs its own X server and session bus when there are none.
# Usage: a11y_test.sh EDITOR MAKESAMPLE
set -euo pipefail
editor=$(realpath "$1") makesample=$(realpath "$2")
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
"$makesample" "$scratch" >/dev/null
cd "$scratch"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$editor" &
pid=$!
timeout 60 /usr/bin/python3 "$here/a11y_check.py" Corvane
echo "accessibility test passed"
