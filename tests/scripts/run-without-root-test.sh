#!/usr/bin/env bash
# scripts/run.sh where nothing can be installed: as a user who is not root,
# once with no sudo at all and once with a sudo that refuses, it names the
# packages that are missing and the command that installs them, exits 1, and
# goes no further (no apt-get, no build). The project is a scratch copy of
# the scripts with a package list of one installed and one absent package;
# the programs the scripts may call come from a folder of the test's own, so
# that sudo is there or not as the case needs and apt-get and cmake only
# note that they were called.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
absent=sinuscribe-test-absent-package
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

mkdir -p "$scratch/copy/scripts" "$scratch/copy/debian-packages" "$scratch/calls"
chmod 777 "$scratch/calls"
cp "$project/scripts/run.sh" "$project/scripts/setup.sh" "$project/scripts/apt-get.sh" "$scratch/copy/scripts/"
printf '# one installed, one absent\nbash\n%s\n' "$absent" >"$scratch/copy/debian-packages/run.txt"

tools() {
    local bin=$scratch/$1
    mkdir -p "$bin"
    for program in bash dirname grep dpkg-query sort id mktemp rm cat env sleep; do
        ln -s "$(command -v "$program")" "$bin/$program"
    done
    for program in apt-get cmake; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/calls/log"\nexit 1\n' "$program" "$scratch" >"$bin/$program"
        chmod 755 "$bin/$program"
    done
    echo "$bin"
}
asUser() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
    else
        "$@"
    fi
}

noSudo=$(tools no-sudo)
refusingSudo=$(tools refusing-sudo)
printf '#!/bin/sh\necho "sudo: a password is required" >&2\nexit 1\n' >"$refusingSudo/sudo"
chmod 755 "$refusingSudo/sudo"

for case in "no-sudo:not root and has no sudo" "refusing-sudo:apt-get could not read the package lists"; do
    bin=$scratch/${case%%:*}
    reason=${case#*:}
    rm -f "$scratch/calls/log"
    status=0
    asUser env -i PATH="$bin" HOME=/nonexistent "$bin/bash" "$scratch/copy/scripts/run.sh" \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    said=$(cat "$scratch/out" "$scratch/err")
    [ "$status" = 1 ] || fail "${case%%:*}: run.sh ended with $status, not 1: $said"
    grep -qF "$reason" <<<"$said" || fail "${case%%:*}: run.sh did not say '$reason': $said"
    grep -qE "missing: $absent\$" <<<"$said" || fail "${case%%:*}: run.sh did not name only $absent as missing: $said"
    grep -qxF "    apt-get install --no-install-recommends $absent" <<<"$said" ||
        fail "${case%%:*}: run.sh did not give the command that installs $absent: $said"
    calls=$(cat "$scratch/calls/log" 2>/dev/null || true)
    if [ "${case%%:*}" = no-sudo ]; then
        [ -z "$calls" ] || fail "no-sudo: run.sh called: $calls"
    else
        ! grep -q '^cmake' <<<"$calls" || fail "refusing-sudo: run.sh went on to build: $calls"
    fi
done
((failures == 0)) && echo "run.sh names what is missing where it cannot install"
