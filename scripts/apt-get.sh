#!/usr/bin/env bash
# Runs apt-get with the arguments given, as root or through sudo otherwise.
# While another package manager holds the package lock (an unattended upgrade,
# a second terminal) it says so once and waits for the lock, up to
# APT_LOCK_WAIT seconds (300 by default), then goes on or gives up saying why.
set -euo pipefail

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
wait_seconds=${APT_LOCK_WAIT:-300}
deadline=$((SECONDS + wait_seconds))
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

said=false
while :; do
    # Without a timeout apt fails at once on a held lock, with a line that
    # names the lock and its holder, so the waiting can be told.
    if "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=0 "$@" 2>"$errors"; then
        cat "$errors" >&2
        exit 0
    else
        status=$?
    fi
    lock_line=$(grep -m1 'Could not get lock' "$errors" || true)
    if [ -z "$lock_line" ]; then
        cat "$errors" >&2
        exit "$status"
    fi
    if ((SECONDS >= deadline)); then
        echo "apt-get.sh: gave up after waiting $wait_seconds seconds for the package lock: ${lock_line#E: }" >&2
        exit "$status"
    fi
    if ! $said; then
        echo "apt-get.sh: another package manager holds the package lock; waiting for it, up to $wait_seconds seconds (${lock_line#E: })" >&2
        said=true
    fi
    sleep 2
done
