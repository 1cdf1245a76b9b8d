#!/usr/bin/env bash
# Whole-process times of the exports, with hyperfine, on the release build
# (scripts/bench.sh builds it): the table export of the 25-term example beside
# --check of the same file, the full series' PNG at 640x480 beside
# 7680x1080, and its thumbnail at 256 (one thread, as file managers run it)
# beside its PNG at 256x192 and its thumbnail at 1024. hyperfine prints each
# group's ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/sinuscribe
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
hyperfine -N --warmup 3 --runs 21 "$program --check examples/square-wave.txt" \
    "$program --export $out/a.csv examples/square-wave.txt"
hyperfine -N --warmup 3 --runs 21 "$program --export $out/s.png --size 640x480 examples/full-capacity.txt" \
    "$program --export $out/l.png --size 7680x1080 examples/full-capacity.txt"
hyperfine -N --warmup 3 --runs 21 "$program --export $out/t.png --size 256x192 examples/full-capacity.txt" \
    "$program --export $out/t256 --thumbnail 256 examples/full-capacity.txt" \
    "$program --export $out/t1024 --thumbnail 1024 examples/full-capacity.txt"
