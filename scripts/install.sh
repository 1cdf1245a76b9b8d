#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh), installs it as root or
# through sudo, and names what it installed. A build that fails, or an install
# that leaves another version in place, stops it with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "install.sh: $*" >&2
    exit 1
}

package=$(scripts/package.sh) && [ -f "$package" ] ||
    fail "the package could not be built (the messages above say why); nothing was installed"
# The same version built again replaces the installed one.
scripts/apt-get.sh install -y -qq --no-install-recommends --reinstall "$package" ||
    fail "$package could not be installed (the messages above say why)"

version=$(dpkg-deb -f "$package" Version)
installed=$(dpkg-query -W -f='${Version} ${db:Status-Status}' sinuscribe 2>/dev/null || true)
[ "$installed" = "$version installed" ] ||
    fail "installing $package left sinuscribe ${installed:-uninstalled}, not $version installed"
echo "install.sh: installed sinuscribe $version: /usr/bin/sinuscribe, its menu entry and icons, man sinuscribe," \
    "the series file type, its thumbnailer, the bash completion; 'sudo apt purge sinuscribe' removes it"
