#!/usr/bin/env bash
# Builds the release preset and measures, on a private virtual desktop, the time
# from a rename of the shown series file to its new graph on the screen: thirty
# renames a case, with the median among the figures. Any arguments go to the
# benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release -DSINUSCRIBE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target reload_latency_bench
QT_QPA_PLATFORM=xcb exec tests/support/run-on-desktop.sh build/release/bench/reload_latency_bench \
    --benchmark_repetitions=30 --benchmark_report_aggregates_only=true "$@"
