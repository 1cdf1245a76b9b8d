#!/usr/bin/env bash
# Whole-process times of the exports, with hyperfine, on the release build
# (scripts/bench.sh builds it): the table export of the 25-term example beside
# --check of the same file, and the full series' PNG at 640x480 beside
# 7680x1080. hyperfine prints each pair's ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/sinuscribe
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
hyperfine -N --warmup 3 --runs 21 "$program --check examples/square-wave.txt" \
    "$program --export $out/a.csv examples/square-wave.txt"
hyperfine -N --warmup 3 --runs 21 "$program --export $out/s.png --size 640x480 examples/full-capacity.txt" \
    "$program --export $out/l.png --size 7680x1080 examples/full-capacity.txt"
