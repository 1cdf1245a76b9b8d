#!/usr/bin/env bash
# Checks that another program can adopt the framework: builds framework/ alone,
# installs it into a folder of its own, builds testpad on that installed
# framework only (find_package(afx), a configure of its own), and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/build/adoption"
rm -rf "$out"
cmake -S framework -B "$out/framework" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/framework"
cmake --install "$out/framework" --component afx --prefix "$out/prefix" >/dev/null
cmake -S tests/framework/testpad -B "$out/testpad" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
cmake --build "$out/testpad"

fail() {
    echo "check-adoption.sh: $*" >&2
    exit 1
}
version=$("$out/testpad/testpad" --version)
[ "$version" = "testpad 0.1.0.0" ] || fail "testpad --version printed '$version'"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$out/testpad/testpad" 2>&1) || status=$?
[ "$status" = 1 ] && [ "$message" = "testpad: cannot open a window: no display." ] ||
    fail "testpad without a display ended with $status: '$message'"
echo "check-adoption.sh: testpad builds and runs on the installed framework"
