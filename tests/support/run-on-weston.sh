#!/usr/bin/env bash
# Runs a command on a private headless Weston (a Wayland compositor with no
# screen of its own, Debian's weston package) and ends it afterwards. The
# compositor keeps its socket in a runtime folder of the run's own, so several
# of these may run at once; --debug lets weston-screenshooter take the screen.
set -euo pipefail
if (($# == 0)); then
    echo "usage: run-on-weston.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi
bound=30

scratch=$(mktemp -d)
weston=
cleanUp() {
    [ -z "$weston" ] || kill "$weston" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT
fail() {
    echo "run-on-weston.sh: $*" >&2
    exit 1
}

export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
socket=weston-$$
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 --use-pixman --debug \
    --log="$scratch/weston.log" >/dev/null 2>&1 &
weston=$!
deadline=$((SECONDS + bound))
until [ -S "$XDG_RUNTIME_DIR/$socket" ]; do
    kill -0 "$weston" 2>/dev/null || fail "weston ended before it made its socket: $(cat "$scratch/weston.log")"
    ((SECONDS < deadline)) || fail "weston made no socket within $bound s: $(cat "$scratch/weston.log")"
    sleep 0.05
done
export WAYLAND_DISPLAY="$socket"
export QT_QPA_PLATFORM=wayland
unset DISPLAY

"$@"
