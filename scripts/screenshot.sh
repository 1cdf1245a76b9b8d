#!/usr/bin/env bash
# Takes docs/screenshot.png: the main window on an example series, on a private
# virtual desktop with a window manager, so the picture can be taken again
# whenever the look changes. Any argument replaces the example series.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run test tools
cmake --preset release >/dev/null
cmake --build --preset release --target sinuscribe
mkdir -p docs

series=${1:-examples/square-wave.txt}
tests/support/run-on-desktop.sh bash -c '
    set -euo pipefail
    config=$(mktemp -d)
    XDG_CONFIG_HOME=$config build/release/sinuscribe "$1" &
    program=$!
    # The program writes its settings as it ends: their folder goes after it.
    trap "kill $program 2>/dev/null || true; wait $program 2>/dev/null || true; rm -rf $config" EXIT
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name " - sinuscribe\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "screenshot.sh: the main window did not appear" >&2; exit 1; }
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    # The pointer away from the window, so no button is raised and no tooltip shows.
    xdotool mousemove 1270 1010
    sleep 1
    scrot --focused --border --overwrite docs/screenshot.png
' _ "$series"
echo "docs/screenshot.png"
