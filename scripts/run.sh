#!/usr/bin/env bash
# Sets up a fresh machine, builds the program and starts it on an example series.
# Any arguments replace the example: scripts/run.sh my-series.txt
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sinuscribe
if (($#)); then
    exec build/release/sinuscribe "$@"
fi
exec build/release/sinuscribe examples/square-wave.txt
