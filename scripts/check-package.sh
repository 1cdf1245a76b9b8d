#!/usr/bin/env bash
# Checks a Debian package made by scripts/package.sh: what it installs, its
# version against the program's, lintian, the desktop entry, the software-centre
# description, the manual page, the series file type as the desktop resolves it,
# the thumbnailer's keys and the shell completion's syntax.
# Usage: scripts/check-package.sh PACKAGE.deb
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")
fail() {
    echo "check-package.sh: $*" >&2
    exit 1
}

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in \
    ./usr/bin/sinuscribe \
    ./usr/share/applications/sinuscribe.desktop \
    ./usr/share/icons/hicolor/16x16/apps/sinuscribe.png \
    ./usr/share/icons/hicolor/32x32/apps/sinuscribe.png \
    ./usr/share/icons/hicolor/scalable/apps/sinuscribe.svg \
    ./usr/share/man/man1/sinuscribe.1.gz \
    ./usr/share/mime/packages/sinuscribe.xml \
    ./usr/share/thumbnailers/sinuscribe.thumbnailer \
    ./usr/share/bash-completion/completions/sinuscribe \
    ./usr/share/metainfo/org.example.sinuscribe.metainfo.xml \
    ./usr/share/doc/sinuscribe/copyright \
    ./usr/share/doc/sinuscribe/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package does not install ${path#.}"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

program_version=$("$root/usr/bin/sinuscribe" --version)
package_version=$(dpkg-deb -f "$deb" Version)
[ "$program_version" = "sinuscribe $package_version" ] ||
    fail "the package's version $package_version is not the program's ($program_version)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the dependencies do not name Qt's widgets"
dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' || fail "the package does not recommend Qt's Wayland platform"

# Any tag of lintian's, however minor, fails the check, but for the one its
# spelling check gives the program's messages wrongly (docs/hacking.md, Packaging).
lintian --fail-on error,warning,info,pedantic,experimental -I -E --pedantic \
    --suppress-tags spelling-error-in-binary "$deb" || fail "lintian finds fault with the package"
grep -qx 'License: Expat' "$share/doc/sinuscribe/copyright" || fail "the copyright file does not give the Expat licence"
grep -q '<project_license>MIT</project_license>' "$share/metainfo/org.example.sinuscribe.metainfo.xml" ||
    fail "the software-centre description does not give the MIT licence"
desktop-file-validate "$share/applications/sinuscribe.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$share/metainfo/org.example.sinuscribe.metainfo.xml" ||
    fail "the software-centre description is not valid"
warnings=$(zcat "$share/man/man1/sinuscribe.1.gz" | groff -man -ww -z 2>&1) && [ -z "$warnings" ] ||
    fail "the manual page does not render cleanly: $warnings"
# On long lines, so that a synopsis line longer than a terminal is not broken.
manual_synopsis=$(zcat "$share/man/man1/sinuscribe.1.gz" | groff -man -Tascii -P-cbou -rLL=200n 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | sed '1d;$d;s/^ *//;/^$/d')
help_synopsis=$("$root/usr/bin/sinuscribe" --help | sed -n '1,/^$/p' | sed 's/^Usage: //;s/^ *//;/^$/d')
[ "$manual_synopsis" = "$help_synopsis" ] ||
    fail "the manual page's synopsis is not the one --help gives:"$'\n'"$manual_synopsis"$'\n'"against"$'\n'"$help_synopsis"

# The file type: a series file, .txt or not, is a series by its first bytes;
# another .txt file stays plain text; the desktop entry opens series files.
series_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/sinuscribe.xml")
grep -qx "MimeType=$series_type;" "$share/applications/sinuscribe.desktop" ||
    fail "the desktop entry does not open $series_type"
XDG_DATA_DIRS=$share:/usr/share update-mime-database "$share/mime"
cp examples/square-wave.txt "$root/wave.txt"
cp examples/square-wave.txt "$root/wave"
echo "a note, not a series" >"$root/note.txt"
type_of() {
    XDG_DATA_HOME=$root/none XDG_DATA_DIRS=$share:/usr/share gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
for file in wave.txt wave note.txt; do
    expected=$series_type
    [ "$file" = note.txt ] && expected=text/plain
    actual=$(type_of "$root/$file")
    [ "$actual" = "$expected" ] || fail "$file resolves to ${actual:-nothing}, not $expected"
done
# The thumbnailer: its one group and keys as file managers read them, the
# program it runs, the series type, and its Exec line run on an example.
thumbnailer=$share/thumbnailers/sinuscribe.thumbnailer
[ "$(sed -n 1p "$thumbnailer")" = "[Thumbnailer Entry]" ] ||
    fail "the thumbnailer does not begin with its group, [Thumbnailer Entry]"
unknown_keys=$(sed '1d;/^$/d;/^#/d;/^\(TryExec\|Exec\|MimeType\)=/d' "$thumbnailer")
[ -z "$unknown_keys" ] || fail "the thumbnailer has lines file managers do not read: $unknown_keys"
for key in TryExec Exec MimeType; do
    [ "$(grep -c "^$key=" "$thumbnailer")" = 1 ] || fail "the thumbnailer does not give $key once"
done
thumbnailer_exec=$(sed -n 's/^Exec=//p' "$thumbnailer")
for code in %i %o %s; do
    [[ $thumbnailer_exec == *"$code"* ]] || fail "the thumbnailer's Exec line has no $code"
done
[ "$(sed -n 's/^TryExec=//p' "$thumbnailer")" = sinuscribe ] && [ "${thumbnailer_exec%% *}" = sinuscribe ] ||
    fail "the thumbnailer does not run sinuscribe"
grep -qx "MimeType=$series_type;" "$thumbnailer" || fail "the thumbnailer is not for $series_type"
read -ra exec_words <<<"$thumbnailer_exec"
exec_words=("${exec_words[@]//%i/"$root/wave"}")
exec_words=("${exec_words[@]//%o/"$root/thumbnail"}")
exec_words=("${exec_words[@]//%s/256}")
PATH=$root/usr/bin:$PATH HOME=$root/none "${exec_words[@]}" ||
    fail "the thumbnailer's Exec line fails on a series file"
[ "$(od -An -tx1 -j12 -N12 "$root/thumbnail" | tr -d ' \n')" = 4948445200000100000000c0 ] ||
    fail "the thumbnailer's Exec line does not make a PNG of 256 by 192 pixels"

# The completion: its syntax, and what bash-completion finds when it loads it
# (its loader says 124, "complete again", when it has).
bash -n "$share/bash-completion/completions/sinuscribe" || fail "the shell completion is not valid bash"
loaded=$(XDG_DATA_DIRS=$share bash --norc --noprofile -c \
    'source /usr/share/bash-completion/bash_completion; _completion_loader sinuscribe; complete -p sinuscribe')
[ "$loaded" = "complete -F _sinuscribe sinuscribe" ] ||
    fail "bash-completion does not load the program's completion: ${loaded:-nothing}"
echo "check-package.sh: $(basename "$deb") installs what it should and passes its checks"
