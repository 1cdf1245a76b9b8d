#!/usr/bin/env bash
# The PNG export's file sizes beside what `optipng -o2` makes of the same
# pixels, on the release build (scripts/bench.sh builds it): each example
# series at a window's usual sizes, then the ratio of the two and the largest.
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/release/sinuscribe
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-22s %10s %10s %10s %7s\n' series size export optipng ratio
largest=0
for series in examples/*.txt; do
    for size in 640x480 1280x720 1920x1080 3840x2160 7680x2160; do
        name=$(basename "$series" .txt)-$size.png
        "$program" --export "$out/$name" --size "$size" "$series"
        optipng -o2 -quiet -out "$out/o2-$name" "$out/$name"
        exported=$(stat -c %s "$out/$name")
        optimized=$(stat -c %s "$out/o2-$name")
        ratio=$(awk -v a="$exported" -v b="$optimized" 'BEGIN { printf "%.3f", a / b }')
        largest=$(awk -v a="$ratio" -v b="$largest" 'BEGIN { print (a > b ? a : b) }')
        printf '%-22s %10s %10d %10d %7s\n' "$(basename "$series" .txt)" "$size" "$exported" "$optimized" "$ratio"
    done
done
echo "largest ratio: $largest"
