#!/usr/bin/env bash
# Checks that another program can adopt the framework: builds framework/ alone,
# installs it with a plain install into a folder of its own, checks that it
# installed no class of the tests, then builds the notes example on that
# installed framework only (find_package(afx), a configure of its own), runs
# its tests and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$PWD/build/adoption"
rm -rf "$out"
cmake -S framework -B "$out/framework" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/framework" --parallel 4
cmake --install "$out/framework" --prefix "$out/prefix" >/dev/null

fail() {
    echo "check-adoption.sh: $*" >&2
    exit 1
}
[ -f "$out/prefix/lib/cmake/afx/afxConfig.cmake" ] || fail "a plain install did not install the package afx"
test_classes=$(grep -rlE 'class (RecordingSurface|DiscardingSurface|MessageRecorder|AnsweringApp|PrintDialogAnswer)\b' \
    "$out/prefix/include" || true)
[ -z "$test_classes" ] || fail "the installed framework holds classes of the tests: $test_classes"

cmake -S examples/notes -B "$out/notes" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
cmake --build "$out/notes" --parallel 4
ctest --test-dir "$out/notes" --output-on-failure

version=$("$out/notes/notes" --version)
[ "$version" = "notes 1.0.0.0" ] || fail "notes --version printed '$version'"
status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$out/notes/notes" 2>&1) || status=$?
[ "$status" = 1 ] && [ "$message" = "notes: cannot open a window: no display." ] ||
    fail "notes without a display ended with $status: '$message'"
echo "check-adoption.sh: the notes example builds, passes its tests and runs on the installed framework"
