#!/usr/bin/env bash
# Builds the release preset and measures, on a private virtual desktop, what a
# user following a file sees: the time from a finished save of the shown series
# file (written in place and closed, or renamed over it) to its new graph on the
# screen, thirty saves a case, with the median and the slowest; then, while a
# script rewrites the file in place 5, 10, 20 and 50 times a second for 20
# seconds, how many repaints showed a graph that is neither of its two series
# ("torn"); and how long the File menu takes to open while a 1 GiB file is
# read. Any arguments go to the benchmark program, e.g.
# --benchmark_filter=SavedToGraph.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run test tools
cmake --preset release -DSINUSCRIBE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target reload_latency_bench
QT_QPA_PLATFORM=xcb exec tests/support/run-on-desktop.sh build/release/bench/reload_latency_bench \
    --benchmark_repetitions=30 --benchmark_report_aggregates_only=true "$@"
