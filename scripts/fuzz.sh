#!/usr/bin/env bash
# Builds the reader's fuzz target and runs it for a bounded time (seconds, 90 by
# default). New inputs go to a scratch corpus in the build folder; the seeds in
# fuzz/corpus stay as they are. Any finding is kept in build/fuzz/findings and
# makes the run fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-90}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

build=build/fuzz
mkdir -p "$build/corpus" "$build/findings"
"$build/fuzz/series_reader_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict=fuzz/series.dict -artifact_prefix="$build/findings/" -print_final_stats=1 \
    "$build/corpus" fuzz/corpus
