#!/usr/bin/env bash
# Measures what a user feels when the main window grows from 640x480 to
# 1920x1080: the time until the new curve is on screen, on a private X server
# with a window manager, for the full-capacity example against the 25-term
# square wave, in interleaved rounds. Built from the release preset.
#     scripts/resize-to-paint.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
if [ "${SINUSCRIBE_BENCH_BUILT:-}" != 1 ]; then
    scripts/setup.sh run test tools
    cmake --preset release -DSINUSCRIBE_BUILD_BENCHMARKS=ON >/dev/null
    cmake --build --preset release --target sinuscribe resize_to_paint
fi

# Side by side, so that neither window hides the other: the strip read back
# from a hidden window would not be what it shows.
DESKTOP_SCREEN=3900x1200x24 tests/support/run-on-desktop.sh bash -c '
    set -euo pipefail
    rounds=$1
    shift
    config=$(mktemp -d)
    programs=()
    # The programs save their lock and recent-file list as they end: their
    # settings folder goes only once they have.
    trap "kill \${programs[*]} 2>/dev/null || true; wait \${programs[*]} 2>/dev/null || true; rm -rf $config" EXIT
    windows=()
    for series in "$@"; do
        XDG_CONFIG_HOME=$config build/release/sinuscribe "$series" &
        programs+=($!)
        name=$(basename "$series")
        window=
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --name "^$name - sinuscribe\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || { echo "resize-to-paint.sh: no window for $series" >&2; exit 1; }
        xdotool windowmove "$window" $((${#windows[@]} * 1950)) 0
        windows+=("${name%.txt}=$window")
    done
    sleep 1
    build/release/bench/resize_to_paint 640x480 1920x1080 "$rounds" "${windows[@]}"
' _ "$rounds" examples/square-wave.txt examples/full-capacity.txt
