#!/usr/bin/env bash
# Runs a command on a private virtual X display with a window manager, as the
# tests of the real desktop need, and ends both afterwards. Xvfb picks a free
# display itself, so several of these may run at once; DESKTOP_DISPLAYS=FIRST-LAST
# keeps it to the first free display number of that range instead, so that
# runs on a shared machine stay where they are put. Each start waits for an
# event, bounded generously so that a loaded machine still gets there, and
# says what it waited for when it never came.
set -euo pipefail
if (($# == 0)); then
    echo "usage: run-on-desktop.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi
bound=30

scratch=$(mktemp -d)
xvfb=
windowManager=
probe=
cleanUp() {
    for process in "$probe" "$windowManager" "$xvfb"; do
        [ -z "$process" ] || kill "$process" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanUp EXIT
fail() {
    echo "run-on-desktop.sh: $*" >&2
    exit 1
}

candidates=("")
if [ -n "${DESKTOP_DISPLAYS:-}" ]; then
    if ! [[ $DESKTOP_DISPLAYS =~ ^([0-9]+)-([0-9]+)$ ]] || ((10#${BASH_REMATCH[1]} > 10#${BASH_REMATCH[2]})); then
        echo "run-on-desktop.sh: DESKTOP_DISPLAYS is '$DESKTOP_DISPLAYS', not a range of display numbers FIRST-LAST" >&2
        exit 2
    fi
    mapfile -t candidates < <(seq -f ':%.0f' "$((10#${BASH_REMATCH[1]}))" "$((10#${BASH_REMATCH[2]}))")
fi

# Xvfb writes its display number into the pipe once it accepts clients; one
# that cannot take its display (another server holds it) ends, and the pipe
# with it, and the next number is tried.
# -noreset keeps the keymap when the last client leaves.
# DESKTOP_SCREEN sets the screen, WIDTHxHEIGHTxDEPTH.
display=
for candidate in "${candidates[@]}"; do
    rm -f "$scratch/display"
    mkfifo "$scratch/display"
    Xvfb ${candidate:+"$candidate"} -displayfd 3 -screen 0 "${DESKTOP_SCREEN:-1280x1024x24}" -noreset -nolisten tcp \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb=$!
    status=0
    read -r -t "$bound" display <"$scratch/display" || status=$?
    ((status != 0)) || break
    # read ends with a status above 128 when its time ran out, 1 at the end of the pipe.
    ((status <= 128)) || fail "Xvfb did not name its display within $bound s: $(cat "$scratch/xvfb.log")"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
done
if [ -z "$display" ]; then
    [ -n "${DESKTOP_DISPLAYS:-}" ] || fail "Xvfb ended without naming a display: $(cat "$scratch/xvfb.log")"
    fail "no display of DESKTOP_DISPLAYS=$DESKTOP_DISPLAYS is free: $(cat "$scratch/xvfb.log")"
fi
export DISPLAY=":$display"

# The window manager keeps its settings in the run's own folder, never the user's.
XDG_CONFIG_HOME="$scratch/config" openbox >"$scratch/openbox.log" 2>&1 &
windowManager=$!

# The manager names itself on the root window as it starts. That comes
# before it manages windows, though, so it is ready only once it has framed
# one: a probe window is mapped, and the manager's _NET_FRAME_EXTENTS on it
# are awaited.
deadline=$((SECONDS + bound))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    ((SECONDS < deadline)) ||
        fail "openbox did not name itself on the root window (_NET_SUPPORTING_WM_CHECK) within $bound s: $(cat "$scratch/openbox.log")"
    sleep 0.05
done
probeTitle="run-on-desktop probe $$"
xmessage -title "$probeTitle" -geometry +0+0 probe >/dev/null 2>&1 &
probe=$!
probeWindow=$(timeout "$bound" xdotool search --sync --name "^$probeTitle\$" 2>/dev/null | head -n 1) ||
    fail "the probe window did not appear on $DISPLAY within $bound s"
# A probe mapped while the manager was still starting can be missed; mapped
# again each second, it asks anew.
deadline=$((SECONDS + bound))
tries=0
until xprop -id "$probeWindow" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; do
    ((SECONDS < deadline)) ||
        fail "openbox did not frame a window (no _NET_FRAME_EXTENTS on the probe) within $bound s: $(cat "$scratch/openbox.log")"
    if ((++tries % 20 == 0)); then
        xdotool windowunmap --sync "$probeWindow" windowmap "$probeWindow" 2>/dev/null || true
    fi
    sleep 0.05
done
kill "$probe"
wait "$probe" 2>/dev/null || true
probe=

"$@"
