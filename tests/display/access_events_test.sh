#!/usr/bin/env bash
# Runs window tests that watch what the window reports to assistive tools: Qt reports
# nothing where the platform has no accessibility support, as on the offscreen platform
# the window tests use. Here they run on an X server, with a session bus of their own and
# the accessibility bus started on it, as a screen reader starts it.
# Usage: access_events_test.sh TEST-PROGRAM [TEST-FUNCTION...]
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if [ -z "${CORVANE_A11Y_BUS:-}" ]; then
    export CORVANE_A11Y_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi
# Asking for the desktop starts the accessibility bus; Qt's bridge waits for it.
timeout 30 /usr/bin/python3 -c 'import pyatspi; pyatspi.Registry.getDesktop(0)'
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec timeout 120 "$@"
