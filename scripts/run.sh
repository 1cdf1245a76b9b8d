#!/usr/bin/env bash
# Sets up a fresh machine, builds the program and starts it on an example series.
# Any arguments replace the example: scripts/run.sh my-series.txt
# With no display to open the window on, the program says so, and the series
# is drawn into a PNG beside the build instead, and the script names it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset release >/dev/null
cmake --build --preset release --target sinuscribe
(($#)) || set -- examples/square-wave.txt

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ] ||
    (($# != 1)) || [[ $1 == -* ]]; then
    exec build/release/sinuscribe "$@"
fi
build/release/sinuscribe "$1" || true
# The picture is named after the file, less its extension: a dot in a folder's
# name is no extension, and a name that is all extension keeps it.
name=$(basename -- "$1")
stem=${name%.*}
picture=$PWD/build/${stem:-$name}.png
build/release/sinuscribe --export "$picture" "$1"
echo "run.sh: drew $1 into $picture"
