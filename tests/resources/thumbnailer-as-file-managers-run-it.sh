#!/usr/bin/env bash
# Runs the thumbnailer's Exec line as a file manager does: the line split into
# words, %i, %o and %s replaced in each, the program found on PATH, under a
# limit of 512 MiB of address space, as a user without root's privileges, with
# a home folder of its own and a display that does not exist. Each series file
# gives a PNG of the asked size and nothing else; each file that gives no
# series, or cannot be read, gives a non-zero exit and no file at all.
# Usage: thumbnailer-as-file-managers-run-it.sh THUMBNAILER PROGRAM EXAMPLES [MIB]
# MIB, 512 unless given, is the limit on address space; "none" sets none, for
# a program under AddressSanitizer, whose shadow memory alone takes terabytes.
set -uo pipefail
thumbnailer=$1
program=$(realpath "$2")
examples=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -m 755 "$work/bin" "$work/files"
mkdir -m 777 "$work/home"
# A copy, not a link: the build may lie under a folder that only its owner
# may enter (a clone in root's home), where the user the file manager runs
# as could not reach the program.
cp "$program" "$work/bin/sinuscribe"

exec_line=$(sed -n 's/^Exec=//p' "$thumbnailer")
[ -n "$exec_line" ] || {
    echo "FAIL: $thumbnailer has no Exec line" >&2
    exit 1
}
read -ra exec_words <<<"$exec_line"

as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

# make_output_folder HOW: the folder the output goes to, open to all, or for
# the sandbox the user's own and open to no one else, as gnome-desktop makes it.
make_output_folder() {
    if [ "${1:-}" != sandboxed ]; then
        mkdir -m 777 "$out"
    elif [ "$(id -u)" = 0 ]; then
        install -d -m 700 -o nobody -g nogroup "$out"
    else
        mkdir -m 700 "$out"
    fi
}
limit=()
[ "${4:-512}" = none ] || limit=(prlimit --as=$((${4:-512} * 1024 * 1024)) --)

# The sandbox GNOME's file managers run a thumbnailer in (gnome-desktop's
# thumbnail script, with bubblewrap): /usr and the loader's cache read-only,
# the font cache but no font configuration, no network, the output folder at
# /tmp and the input bound in there. The program, which the package puts
# under /usr, is bound in from the test's copy. Empty where bubblewrap cannot run.
sandbox=()
if command -v bwrap >/dev/null &&
    "${as_user[@]}" bwrap --ro-bind /usr /usr --symlink usr/lib /lib --symlink usr/lib64 /lib64 \
        --unshare-all /usr/bin/true 2>/dev/null; then
    sandbox=(bwrap --ro-bind /usr /usr --ro-bind /etc/ld.so.cache /etc/ld.so.cache)
    for folder in bin lib64 lib sbin; do
        [ -L /$folder ] && sandbox+=(--symlink usr/$folder /$folder)
    done
    sandbox+=(--ro-bind-try /var/cache/fontconfig /var/cache/fontconfig --proc /proc --dev /dev --chdir /
        --setenv GIO_USE_VFS local --unshare-all --die-with-parent
        --ro-bind "$work/bin" /program)
fi

# thumbnail INPUT SIZE OUTPUT_NAME [sandboxed]: runs the Exec line; the
# output goes to a folder of its own, which holds nothing else afterwards.
# Sets status.
thumbnail() {
    local input=$1 size=$2 name=$3 output word words=() around=() path=$work/bin:/usr/bin:/bin
    output=$out/$name
    if [ "${4:-}" = sandboxed ]; then
        # The temporary folder that holds $work is the output folder in there.
        path=/program:/usr/bin:/bin
        around=("${sandbox[@]}" --bind "$out" /tmp --ro-bind "$input" /tmp/gnome-desktop-file-to-thumbnail.txt)
        input=/tmp/gnome-desktop-file-to-thumbnail.txt
        output=/tmp/$name
    fi
    for word in "${exec_words[@]}"; do
        # Quoted, so that a & in a name stays itself.
        word=${word//%i/"$input"}
        word=${word//%o/"$output"}
        word=${word//%s/"$size"}
        words+=("$word")
    done
    # A desktop session's environment: its runtime folder is not in the sandbox.
    env -i PATH="$path" HOME="$work/home" DISPLAY=:987 XDG_RUNTIME_DIR="$work/run" \
        "${as_user[@]}" "${around[@]}" "${limit[@]}" "${words[@]}" 2>"$out.err" </dev/null
    status=$?
}

# The width and height of a PNG file, or nothing when it is not one.
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'
}

case_number=0
expect_png() { # INPUT SIZE [OUTPUT_NAME [sandboxed]]
    local input=$1 size=$2 name=${3:-thumbnail.png} how=${4:-}
    case_number=$((case_number + 1))
    out=$work/out$case_number
    make_output_folder "$how"
    thumbnail "$input" "$size" "$name" "$how"
    local expected="${size}x$(((size * 3 + 2) / 4))"
    local left expected_left=$name
    # bubblewrap leaves the input's mount point, which the file manager removes.
    [ "$how" = sandboxed ] && expected_left="gnome-desktop-file-to-thumbnail.txt $name"
    left=$(ls -A "$out" | tr '\n' ' ')
    if [ "$status" != 0 ]; then
        fail "$input at $size $how: exit $status: $(cat "$out.err")"
    elif [ "$left" != "$expected_left " ]; then
        fail "$input at $size $how: the output folder holds [$left], not [$expected_left ]"
    elif [ "$(png_size "$out/$name")" != "$expected" ]; then
        fail "$input at $size: '$(png_size "$out/$name")', not a PNG of $expected"
    fi
}

expect_none() { # INPUT [sandboxed]
    local input=$1 how=${2:-} expected_left=""
    case_number=$((case_number + 1))
    out=$work/out$case_number
    make_output_folder "$how"
    thumbnail "$input" 128 thumbnail.png "$how"
    [ "$how" = sandboxed ] && expected_left=gnome-desktop-file-to-thumbnail.txt
    if [ "$status" = 0 ]; then
        fail "$input: exit 0 where no thumbnail can be made"
    elif [ "$(ls -A "$out")" != "$expected_left" ]; then
        fail "$input: exit $status, but the output folder holds '$(ls -A "$out")'"
    elif [ "$(wc -l <"$out.err")" != 1 ]; then
        fail "$input: exit $status with '$(cat "$out.err")', not one line saying why"
    fi
}

files=$work/files
for example in "$examples"/*.txt; do
    cp "$example" "$files/"
    for size in 128 256; do
        expect_png "$files/$(basename "$example")" $size
    done
done
wave=$files/square-wave.txt
# Names file managers give their output: a hidden temporary name with no
# extension, and one that ends in .png.
expect_png "$wave" 256 .gnome_desktop_thumbnail.Xa9fQ2
expect_png "$wave" 512 tumbler-Q7w2Rk.png
odd_name=$files/$(printf 'wave \xff & co.txt')
cp "$wave" "$odd_name"
expect_png "$odd_name" 128
ln -s "$wave" "$files/link-to-wave.txt"
expect_png "$files/link-to-wave.txt" 128
# The table's capacity ends the reading of a full series, whatever follows it.
cp "$examples/full-capacity.txt" "$files/full-then-sparse.txt"
truncate -s 100G "$files/full-then-sparse.txt"
expect_png "$files/full-then-sparse.txt" 256

: >"$files/empty.txt"
expect_none "$files/empty.txt"
echo "a note, not a series" >"$files/note.txt"
expect_none "$files/note.txt"
echo "FOURIER" >"$files/header-only.txt"
expect_none "$files/header-only.txt"
printf 'FOURIER\n2 0 0\n1 -3 0\n' >"$files/constant.txt"
expect_none "$files/constant.txt"
# A header, then 100 GB of nothing (a sparse file): the reading gives up in time.
printf 'FOURIER\n1 1 0\n' >"$files/huge.txt"
truncate -s 100G "$files/huge.txt"
expect_none "$files/huge.txt"
mkfifo "$files/fifo.txt"
expect_none "$files/fifo.txt"
expect_none /dev/zero
ln -s /dev/zero "$files/link-to-zero.txt"
expect_none "$files/link-to-zero.txt"
ln -s "$files/gone.txt" "$files/dangling.txt"
expect_none "$files/dangling.txt"
cp "$wave" "$files/unreadable.txt"
chmod 000 "$files/unreadable.txt"
expect_none "$files/unreadable.txt"
expect_none "$files"

if ((${#sandbox[@]} > 0)); then
    expect_png "$wave" 256 gnome-desktop-thumbnailer.png sandboxed
    expect_png "$files/full-capacity.txt" 128 gnome-desktop-thumbnailer.png sandboxed
    expect_none "$files/note.txt" sandboxed
else
    echo "SKIP: bubblewrap cannot make a sandbox here, so GNOME's is not tried" >&2
fi

[ -z "$(ls -A "$work/home")" ] || fail "the thumbnailer left '$(ls -A "$work/home")' in its home folder"
if ((failures > 0)); then
    echo "$failures of $case_number thumbnails went wrong" >&2
    exit 1
fi
echo "$case_number thumbnails made or refused as they should be"
