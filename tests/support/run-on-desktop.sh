#!/usr/bin/env bash
# Runs a command on a private virtual X display with a window manager, as the
# tests of the real desktop need, and ends both afterwards. Xvfb picks a free
# display itself, so several of these may run at once.
set -euo pipefail
if (($# == 0)); then
    echo "usage: run-on-desktop.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi

scratch=$(mktemp -d)
xvfb=
windowManager=
cleanUp() {
    [ -z "$windowManager" ] || kill "$windowManager" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT

# -noreset keeps the keymap when the last client leaves.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
done
if [ ! -s "$scratch/display" ]; then
    echo "run-on-desktop.sh: Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"

openbox >/dev/null 2>&1 &
windowManager=$!
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

"$@"
