#!/usr/bin/env bash
# Checks the project's own C++ sources as CI does: every tracked file in the
# repository's formatting (clang-format 14), and no finding of the checks in
# .clang-tidy (clang-tidy 14) over the debug build's compile commands, which
# `cmake --preset debug` writes, and every relative link in the Markdown files.
# Any difference, finding or broken link fails the run.
# TIDY_JOBS sets how many files are checked at once (all cores by default).
# Usage: scripts/check-sources.sh [--all]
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
# The project's own folders, the framework's headers as its include roots show
# them among them; the build's generated files and Qt's headers are not the
# project's to fix.
own="^$(pwd)/(bench|framework|fuzz|graph|resources|series|shell|tests|build/debug/framework/(core|ui)/include/afx)/"

# Outside CI, and unless --all is given, clang-tidy reads only the sources a
# branch changed since main and those that include a header it changed: a whole
# run takes minutes on a busy machine, and CI runs it whole on every submission.
base=""
if [ "${CI:-}" != true ] && [ "${1:-}" != --all ] && git rev-parse -q --verify main >/dev/null; then
    base=$(git merge-base HEAD main)
fi
if [ -z "$base" ]; then
    run-clang-tidy-14 -p build/debug -j "${TIDY_JOBS:-$(nproc)}" -quiet -header-filter="$own" "$own"
    exit
fi
includers() { git grep -lE "#include [<\"]([^>\"]*/)?($1)[>\"]" -- "$2" || true; }
mapfile -t changed < <({ git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
headers=$(printf '%s\n' "${changed[@]}" | { grep '\.h$' || true; } | xargs -rn1 basename | sort -u)
# A header reaches the sources through the headers that include it, too.
while [ -n "$headers" ]; do
    pattern=$(echo "$headers" | sed 's/\./\\./g' | paste -sd'|')
    more=$(includers "$pattern" '*.h' | xargs -rn1 basename | sort -u)
    grown=$(printf '%s\n%s\n' "$headers" "$more" | grep -v '^$' | sort -u)
    [ "$grown" = "$headers" ] && break
    headers=$grown
done
sources=()
for file in "${changed[@]}"; do
    [ -f "$file" ] && [[ "$file" == *.cpp ]] && sources+=("$file")
done
if [ -n "$headers" ]; then
    mapfile -t -O "${#sources[@]}" sources < <(includers "$(echo "$headers" | sed 's/\./\\./g' | paste -sd'|')" '*.cpp')
fi
mapfile -t sources < <(printf '%s\n' "${sources[@]}" | grep -E '^(bench|framework|fuzz|graph|resources|series|shell|tests)/' | sort -u)
echo "check-sources.sh: clang-tidy reads the ${#sources[@]} sources changed since main or including a changed header (--all: every source)"
((${#sources[@]})) || exit 0
run-clang-tidy-14 -p build/debug -j "${TIDY_JOBS:-$(nproc)}" -quiet -header-filter="$own" "${sources[@]/#/^$(pwd)/}"
