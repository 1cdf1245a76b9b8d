#!/usr/bin/env bash
# Runs the accessibility tree's check of PROGRAM on a session bus and an
# accessibility bus of its own, ended with the session; the desktop is
# run-on-desktop.sh's.
set -euo pipefail
program=$1
here=$(dirname "$0")
exec dbus-run-session -- bash -c '
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap "kill $launcher 2>/dev/null || true" EXIT
/usr/bin/python3 "$1" "$2"
' bash "$here/AccessibilityTreeOnTheDesktop.py" "$program"
