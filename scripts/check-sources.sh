#!/usr/bin/env bash
# Checks the project's own C++ sources as CI does: every tracked file in the
# repository's formatting (clang-format 14), and no finding of the checks in
# .clang-tidy (clang-tidy 14) over the debug build's compile commands, which
# `cmake --preset debug` writes, and every relative link in the Markdown files.
# Any difference, finding or broken link fails the run.
# TIDY_JOBS sets how many files are checked at once (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."

requireVersion14() {
    if ! "$1" --version | grep -q 'version 14\.'; then
        echo "check-sources.sh: $1 is not version 14, whose formatting and checks the sources follow" >&2
        exit 1
    fi
}
requireVersion14 clang-format
requireVersion14 clang-tidy

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

python3 scripts/check-doc-links.py

database=build/debug/compile_commands.json
if [ ! -f "$database" ]; then
    echo "check-sources.sh: $database is missing; run cmake --preset debug first" >&2
    exit 1
fi
# The project's own folders; the build's generated files and Qt's headers are
# not the project's to fix.
own="^$(pwd)/(bench|framework|fuzz|graph|resources|series|shell|tests)/"
run-clang-tidy-14 -p build/debug -j "${TIDY_JOBS:-$(nproc)}" -quiet -header-filter="$own" "$own"
