#!/usr/bin/env bash
# Sets up a fresh machine, builds the release preset and runs the benchmarks,
# ending with each case's speed-up over the reference path measured in the same
# run; then the exports' whole-process times (scripts/bench-exports.sh) and the
# PNG files' sizes beside optipng's (scripts/bench-png-size.sh); then
# measures on a private X server how long the main window takes to
# show its new curve after growing (scripts/resize-to-paint.sh). Any arguments
# go to the benchmark program: scripts/bench.sh --benchmark_filter=DrawGraph
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run test tools
cmake --preset release -DSINUSCRIBE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target sinuscribe_bench sinuscribe resize_to_paint
build/release/bench/sinuscribe_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_min_time=0.5 "$@"
scripts/bench-exports.sh
scripts/bench-png-size.sh
SINUSCRIBE_BENCH_BUILT=1 scripts/resize-to-paint.sh
