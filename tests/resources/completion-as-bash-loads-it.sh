#!/usr/bin/env bash
# Installs the build into a scratch prefix and completes sinuscribe's command
# line there as bash does once bash-completion has loaded the program's
# completion on first use: every option --help lists, Qt's options, only the
# export forms and folders after --export, the accepted forms after --size,
# --scale and --thumbnail, and any file's name for FILE, which no file is read for.
# Usage: completion-as-bash-loads-it.sh BUILD_DIR PROGRAM TOOLKIT_OPTION_LIST
set -euo pipefail
export LC_ALL=C
build=$1
program=$2
toolkit_option_list=$3
loader=/usr/share/bash-completion/bash_completion
[ -r "$loader" ] || {
    echo "FAIL: $loader is missing: install Debian's bash-completion" >&2
    exit 1
}

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
folder=$work/folder
mkdir -p "$folder/sub folder"
touch "$folder/"{wave.png,WAVE.SVG,page.pdf,table.csv,series.txt,photo.jpeg,'two words.png'}
# Completion offers names alone: a pipe nobody writes to, or a file nobody may
# read, is named like any other.
mkfifo "$folder/pipe.txt"
touch "$folder/locked.txt"
chmod 000 "$folder/locked.txt"

# The options --help lists (the -x and --word tokens that begin its option
# lines), and Qt's as the framework takes them: all that "-" completes to.
all_options=$({
    "$program" --help | sed -n 's/^  \(-[^ ,]*\)\(, \(--[^ ]*\)\)\{0,1\}.*/\1 \3/p'
    "$toolkit_option_list" | cut -d' ' -f1
} | tr ' ' '\n' | sed '/^$/d' | sort | tr '\n' ' ')

cd "$folder"
XDG_DATA_DIRS=$work/prefix/share ALL_OPTIONS=$all_options bash --norc --noprofile -c '
set -u
failures=0
source '"$loader"'
_completion_loader sinuscribe
loaded=$(complete -p sinuscribe 2>&1)
[ "$loaded" = "complete -F _sinuscribe sinuscribe" ] || {
    echo "FAIL: after _completion_loader, complete -p sinuscribe gives: $loaded" >&2
    exit 1
}

# What bash offers for the last of the words, one a line, sorted.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _sinuscribe sinuscribe "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | sort
}
expect() { # WHAT EXPECTED WORDS...
    local what=$1 expected=$2 actual
    shift 2
    actual=$(offered "$@" | tr "\n" " ")
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: $what: \"$*\" offers [$actual], not [$expected]" >&2
        failures=$((failures + 1))
    fi
}

expect "--ex" "--export " sinuscribe --ex
expect "--ex after FILE" "--export " sinuscribe wave.txt --ex
expect "export forms and folders" "WAVE.SVG page.pdf sub folder table.csv two words.png wave.png " \
    sinuscribe --export ""
expect "export forms by prefix" "two words.png " sinuscribe --export tw
expect "sizes" "1024x768 1280x720 1920x1080 " sinuscribe --export a.png --size 1
expect "scales" "1 1.25 1.5 1.75 " sinuscribe --export a.png --scale 1
expect "thumbnail sides" "1024 128 " sinuscribe --export a.png --thumbnail 1
expect "FILE" "WAVE.SVG locked.txt page.pdf photo.jpeg pipe.txt series.txt sub folder table.csv two words.png wave.png " \
    sinuscribe ""
expect "FILE after an option" "series.txt sub folder " sinuscribe --check s
expect "FILE after --" "" sinuscribe -- --ex
expect "Qt options" "-platform -platformpluginpath -platformtheme " sinuscribe -plat
expect "a Qt option s value" "sub folder " sinuscribe -platformpluginpath s

# Every option of --help and of Qt, and nothing else.
expect "every option" "$ALL_OPTIONS" sinuscribe -
exit $((failures > 0))
'
echo "the completion offers what --help lists, and the right names after each option"
