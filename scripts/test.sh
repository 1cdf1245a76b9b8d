#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run test
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
