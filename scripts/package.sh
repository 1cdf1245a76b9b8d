#!/usr/bin/env bash
# Builds the release preset and makes the Debian package with CPack in
# build/package/. The build's output goes to standard error; standard output
# is the package's path alone, so `apt install "$(scripts/package.sh)"` installs it.
set -euo pipefail
cd "$(dirname "$0")/.."
{
    scripts/setup.sh run
    cmake --preset release >/dev/null
    cmake --build --preset release --target sinuscribe package_documents
    rm -rf build/package
    cpack --config build/release/CPackConfig.cmake -B build/package
} >&2
packages=(build/package/*.deb)
if ((${#packages[@]} != 1)) || [ ! -f "${packages[0]}" ]; then
    echo "package.sh: expected one package in build/package, found ${packages[*]}" >&2
    exit 1
fi
echo "$PWD/${packages[0]}"
