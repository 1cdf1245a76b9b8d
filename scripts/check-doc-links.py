#!/usr/bin/env python3
"""Checks every relative link in the repository's Markdown files: the file it
names must exist, and a #heading part must name a heading of that file, spelt
as the Markdown renderers on code hosts spell a heading's anchor. Links to
other sites are not followed. Prints one line per broken link and exits 1 when
there is any."""

import re
import subprocess
import sys
from pathlib import Path

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*(```|~~~)")


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with their numbers."""
    in_fence = False
    for number, line in enumerate(text.splitlines(), start=1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        if in_fence or line.startswith("    ") or line.startswith("\t"):
            continue
        yield number, line


def anchor_of(heading):
    """A heading's anchor: lower case, markup and punctuation dropped, blanks as hyphens."""
    text = re.sub(r"[`*_]", "", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors_in(path):
    seen = {}
    anchors = set()
    for _, line in prose_lines(path.read_text(encoding="utf-8")):
        match = HEADING.match(line)
        if not match:
            continue
        anchor = anchor_of(match.group(2))
        count = seen.get(anchor, 0)
        seen[anchor] = count + 1
        anchors.add(anchor if count == 0 else f"{anchor}-{count}")
    return anchors


def broken_links(top, markdown):
    for number, line in prose_lines(markdown.read_text(encoding="utf-8")):
        for target in LINK.findall(re.sub(r"`[^`]*`", "", line)):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue
            name, _, fragment = target.partition("#")
            linked = (markdown.parent / name).resolve() if name else markdown
            where = f"{markdown.relative_to(top)}:{number}: {target}"
            if not linked.exists():
                yield f"{where}: no such file"
            elif fragment and linked.suffix == ".md" and fragment not in anchors_in(linked):
                yield f"{where}: {linked.relative_to(top)} has no heading with the anchor #{fragment}"


def main():
    top = Path(__file__).resolve().parent.parent
    listed = subprocess.run(["git", "-C", str(top), "ls-files", "-z", "*.md"], check=True,
                            capture_output=True).stdout.decode().split("\0")
    problems = [p for name in listed if name for p in broken_links(top, top / name)]
    for problem in problems:
        print(f"check-doc-links: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
