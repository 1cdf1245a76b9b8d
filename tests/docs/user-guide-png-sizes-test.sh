#!/usr/bin/env bash
# The user guide's table of the examples' PNG sizes against the program: each
# cell, in KB of 1000 bytes to one decimal, is what --export writes for that
# example at that size now. A new PNG encoder that leaves the table as it was
# fails here.
# Usage: user-guide-png-sizes-test.sh PROGRAM GUIDE EXAMPLES
set -euo pipefail
export LC_ALL=C
program=$1
guide=$2
examples=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

header=$(grep -m1 -E '^\| size \|( `[^`]+` [^|]*\|)+$' "$guide") || {
    echo "FAILED: $guide has no table whose header is '| size | \`EXAMPLE\` ... |'" >&2
    exit 1
}
mapfile -t series < <(grep -oE '`[^`]+`' <<<"$header" | tr -d '`')
mapfile -t rows < <(sed -n "/^$(sed 's/[][\\/.*^$|`]/\\&/g' <<<"$header")\$/,/^\$/p" "$guide" | grep -E '^\| [0-9]+x[0-9]+ \|')
if ((${#rows[@]} == 0)); then
    echo "FAILED: the table of PNG sizes in $guide has no row" >&2
    exit 1
fi

failures=0
for row in "${rows[@]}"; do
    IFS='|' read -r -a cells <<<"$row"
    size=$(xargs <<<"${cells[1]}")
    for i in "${!series[@]}"; do
        stated=$(xargs <<<"${cells[i + 2]}")
        "$program" --export "$scratch/graph.png" --size "$size" "$examples/${series[i]}"
        bytes=$(stat -c %s "$scratch/graph.png")
        written=$(awk -v b="$bytes" 'BEGIN { printf "%.1f KB", b / 1000 }')
        if [ "$stated" != "$written" ]; then
            echo "FAILED: ${series[i]} at $size: the guide says $stated, the export is $bytes bytes ($written)" >&2
            failures=$((failures + 1))
        fi
    done
done
((failures == 0))
