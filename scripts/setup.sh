#!/usr/bin/env bash
# Installs the Debian packages listed in debian-packages.txt that are missing,
# with apt-get as root or through sudo otherwise, waiting for the package lock
# while another package manager holds it (scripts/apt-get.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t wanted < <(grep -Ev '^\s*(#|$)' debian-packages.txt)
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    scripts/apt-get.sh update -qq
    scripts/apt-get.sh install -y -qq --no-install-recommends "${missing[@]}"
fi

# The German locale lets the tests check that numbers ignore the user's locale;
# without it they fail, so a locale that cannot be made stops the setup here.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    if ! "${sudo[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8; then
        echo "setup.sh: cannot make the German locale de_DE.UTF-8 (localedef -i de_DE -f UTF-8 de_DE.UTF-8 failed); the tests need it" >&2
        exit 1
    fi
fi
