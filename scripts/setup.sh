#!/usr/bin/env bash
# Installs the Debian packages of the lists named (debian-packages/LIST.txt)
# that are missing, with apt-get as root or through sudo otherwise, waiting for
# the package lock while another package manager holds it (scripts/apt-get.sh).
# Where nothing can be installed (neither root nor sudo), or the install fails,
# it names the missing packages and the command that installs them, and exits 1.
# The German locale that the tests need is made when the list test is named.
# Usage: scripts/setup.sh LIST... (run, test, ci, tools, fresh-root)
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# == 0)); then
    echo "usage: scripts/setup.sh LIST... (the lists in debian-packages/: run, test, ci, tools, fresh-root)" >&2
    exit 2
fi

wanted=()
for list in "$@"; do
    file=debian-packages/$list.txt
    if [ ! -f "$file" ]; then
        echo "setup.sh: there is no package list $file" >&2
        exit 2
    fi
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -Ev '^\s*(#|$)' "$file")
done
missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

cannotInstall() {
    echo "setup.sh: $1; these Debian packages are missing: ${missing[*]}" >&2
    echo "setup.sh: install them as root, then run this again:" >&2
    echo "    apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
}
if ((${#missing[@]})); then
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        cannotInstall "installing needs root, and this user is not root and has no sudo"
    fi
    echo "Installing: ${missing[*]}"
    scripts/apt-get.sh update -qq || cannotInstall "apt-get could not read the package lists (the messages above say why)"
    scripts/apt-get.sh install -y -qq --no-install-recommends "${missing[@]}" ||
        cannotInstall "apt-get could not install them (the messages above say why)"
fi

# The German locale lets the tests check that numbers ignore the user's locale;
# without it they fail, so a locale that cannot be made stops the setup here.
[[ " $* " == *" test "* ]] || exit 0
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if ! "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8; then
        echo "setup.sh: cannot make the German locale de_DE.UTF-8 (localedef -i de_DE -f UTF-8 de_DE.UTF-8 failed); the tests need it" >&2
        exit 1
    fi
fi
