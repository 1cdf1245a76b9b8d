#!/usr/bin/env bash
# Shows that run-on-desktop.sh keeps to the display numbers DESKTOP_DISPLAYS
# gives: it takes the first free one of the range, passes over one that another
# server holds, and when every number is held it fails, says so and runs
# nothing, rather than taking a display outside the range. The range is the
# caller's, or two numbers of this run's own far above those Xvfb picks itself.
set -euo pipefail
runner=$(dirname "$0")/run-on-desktop.sh
own=$((5000 + $$ % 500 * 2))
range=${DESKTOP_DISPLAYS:-$own-$((own + 1))}
[[ $range =~ ^([0-9]+)-([0-9]+)$ ]] || { echo "DESKTOP_DISPLAYS is not FIRST-LAST: $range" >&2; exit 1; }
first=$((10#${BASH_REMATCH[1]}))
last=$((10#${BASH_REMATCH[2]}))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

DESKTOP_DISPLAYS=$range "$runner" bash -c '
    set -euo pipefail
    runner=$1 first=$2 last=$3 scratch=$4
    fail() { echo "FAILED: $*" >&2; exit 1; }
    held=${DISPLAY#:}
    ((first <= held && held <= last)) || fail "the run in $first-$last got the display $DISPLAY"

    status=0
    DESKTOP_DISPLAYS=$held-$held "$runner" touch "$scratch/ran" 2>"$scratch/message" || status=$?
    [ "$status" = 1 ] || fail "a run in the held range $held-$held ended with $status, not 1"
    [ ! -e "$scratch/ran" ] || fail "a run in the held range $held-$held ran its command"
    grep -q "no display of DESKTOP_DISPLAYS=$held-$held is free" "$scratch/message" ||
        fail "a run in the held range $held-$held said: $(cat "$scratch/message")"

    if ((held < last)); then
        next=$(DESKTOP_DISPLAYS=$held-$last "$runner" bash -c "echo \$DISPLAY")
        next=${next#:}
        ((held < next && next <= last)) || fail "a run in $held-$last beside the held :$held got :$next"
    fi
' _ "$runner" "$first" "$last" "$scratch"

status=0
DESKTOP_DISPLAYS=7-3 "$runner" touch "$scratch/ran" 2>/dev/null || status=$?
[ "$status" = 2 ] && [ ! -e "$scratch/ran" ] || { echo "FAILED: the range 7-3 ended with $status" >&2; exit 1; }
echo "run-on-desktop.sh keeps to $range"
