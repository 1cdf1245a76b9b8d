#!/usr/bin/env python3
"""Checks the Debian package lists in debian-packages/ against what the
project's scripts, build files and tests call, as far as their text shows it:
the programs they start (a word of a shell script, a string of a C++ test, a
CMake find_program) and the Python modules they import. Each program or module
found on this machine must come from a package that the lists for that file's
purpose (run, test, ci, tools, fresh-root, each with the lists before it) name,
pull in by their dependencies, or that every Debian root has (the essential
packages and apt). A module that no package provides fails too; a word that
names no program here is not taken for one. A fresh root, where nothing else
is installed, is what finally proves the lists.
Usage: scripts/check-package-lists.py
"""

import functools
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

top = Path(__file__).resolve().parent.parent
# Debian's own folders: what a user's PATH adds is not a package's.
systemPath = "/usr/sbin:/usr/bin:/sbin:/bin"

# Which lists each file may rely on, by its path; the first pattern that
# matches decides. The test command installs run and test, CI all of its own.
purposes = [
    (r"^\.ci/run$", ["run", "test", "ci", "fresh-root"]),
    (r"^scripts/(check-[^/]*|fuzz\.sh)$|^fuzz/", ["run", "test", "ci"]),
    (r"^scripts/(bench[^/]*|resize-to-paint\.sh|screenshot\.sh)$|^bench/|^resources/art/", ["run", "test", "tools"]),
    (r"^tests/|^scripts/test\.sh$", ["run", "test"]),
    (r"^scripts/|^packaging/|CMakeLists\.txt$|\.cmake$", ["run"]),
]
scanned = re.compile(r"(\.sh|\.py|\.cpp|\.h|CMakeLists\.txt|\.cmake)$|^\.ci/run$")

# In C++, a program is named as the first argument of a call that starts it,
# at the head of an argument list, as the head of a command line ("getfacl
# --omit-header ..."), or by its absolute path.
cStarts = [
    re.compile(r'\b(?:start|startDetached|execute|execlp?|execvp?|system|popen|outputOf|runs?|CommandOutput)\(\s*"([\w.+-]+)[" ]'),
    re.compile(r'\{\s*"([\w.+-]+)"\s*,'),
    re.compile(r'"([A-Za-z][\w.+-]*) -'),
    re.compile(r'"(/(?:usr/)?(?:s?bin|libexec)/[\w.+/-]+)"'),
]
# In a shell script, a program is the first word of a command: after the
# separators and keywords that start one, past assignments and the commands
# that run another (exec, env, timeout, xargs and the like).
shellSeparators = re.compile(r"\$\(|[;|&(){}`\n]|\b(?:then|do|else|elif|if|while|until)\b|!\s")
shellWrappers = {"exec", "env", "timeout", "xargs", "command", "nice", "taskset", "setpriv", "unshare",
                 "chroot", "sudo", "time", "dbus-run-session"}
cmakeProgram = re.compile(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)")
pythonImport = re.compile(r"^\s*(?:import\s+([\w.]+)|from\s+([\w.]+)\s+import)", re.M)


def packagesOf(lists):
    names = set()
    for name in lists:
        for line in (top / "debian-packages" / f"{name}.txt").read_text().splitlines():
            line = line.strip()
            if line and not line.startswith("#"):
                names.add(line)
    return names


def withDependencies(packages):
    """The packages and everything their Depends and Pre-Depends pull in, as apt would."""
    if not packages:
        return set()
    result = subprocess.run(
        ["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
         "--no-breaks", "--no-replaces", "--no-enhances", *sorted(packages)],
        capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    pulled = {line.strip("<> ") for line in result.stdout.splitlines() if line and not line[0].isspace()}
    return pulled | packages


@functools.cache
def everyRoot():
    listing = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential}\n"],
                             capture_output=True, text=True).stdout
    essential = {line.split()[0] for line in listing.splitlines() if line.endswith(" yes")}
    return withDependencies(essential | {"apt"})


@functools.cache
def provided(lists):
    return withDependencies(packagesOf(lists)) | everyRoot()


@functools.cache
def ownerOf(path):
    """The installed package that holds the file, or None. Debian's files are
    known to dpkg by the names they were packed under: a link (an alternative,
    /usr/bin/sh) is followed, and /usr/bin may be /bin."""
    candidates = []
    for name in (path, os.path.realpath(path)):
        candidates += [name, name[4:]] if name.startswith("/usr/") else [name]
    for candidate in candidates:
        result = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        for line in result.stdout.splitlines():
            if not line.startswith("diversion "):
                return line.split(":")[0].split(",")[0].strip()
    return None


def shellCommands(code):
    words = []
    for segment in shellSeparators.split(code):
        for token in segment.split():
            token = token.strip("'\"")
            if re.fullmatch(r"\w+=\S*", token) or token.startswith("-") or re.fullmatch(r"[\d.]+[smh]?|\S*\$\S*", token):
                continue
            words.append(token)
            if token not in shellWrappers:
                break
    return words


def programsIn(path, text):
    if path.endswith((".cpp", ".h")):
        return [word for pattern in cStarts for word in pattern.findall(text)]
    if path.endswith(("CMakeLists.txt", ".cmake")):
        return cmakeProgram.findall(text)
    if path.endswith(".py"):
        return []
    code = "\n".join(re.sub(r"(^|\s)#.*$", "", line) for line in text.splitlines())
    return shellCommands(code)


def programPath(word):
    if word.startswith("/"):
        return word if os.path.isfile(word) and os.access(word, os.X_OK) else None
    if not re.fullmatch(r"[A-Za-z][\w.+-]*", word):
        return None
    return shutil.which(word, path=systemPath)


# The tests run their Python with the system's interpreter, so modules are
# looked up there, whichever Python runs this check.
systemPython = "/usr/bin/python3"


def modulesIn(path, text):
    if not path.endswith(".py"):
        return []
    names = {(a or b).split(".")[0] for a, b in pythonImport.findall(text)}
    local = {p.stem for p in (top / path).parent.glob("*.py")}
    return sorted(n for n in names if n not in local)


def modulePath(name):
    """Where the system's Python finds the module: None when it does not, an
    empty string for one of its standard library."""
    lookup = ("import importlib.util, sys\n"
              "name = sys.argv[1]\n"
              "found = None if name in sys.stdlib_module_names else importlib.util.find_spec(name)\n"
              "print('' if found is None and name in sys.stdlib_module_names else\n"
              "      '-' if found is None else found.origin if found.origin not in (None, 'built-in', 'frozen') else\n"
              "      (list(found.submodule_search_locations or []) or [''])[0])\n")
    result = subprocess.run([systemPython, "-c", lookup, name], capture_output=True, text=True)
    where = result.stdout.strip()
    if result.returncode != 0 or where == "-":
        return None
    return where


def main():
    files = subprocess.run(["git", "ls-files"], cwd=top, capture_output=True, text=True, check=True).stdout.split()
    faults = []
    checked = 0
    for path in files:
        if not scanned.search(path):
            continue
        lists = next((tuple(l) for pattern, l in purposes if re.search(pattern, path)), None)
        if lists is None:
            continue
        text = (top / path).read_text(errors="replace")
        needs = []
        for word in sorted(set(programsIn(path, text))):
            where = programPath(word)
            if where is None or where.startswith(str(top)):
                continue
            needs.append((f"starts {word}", where))
        for module in modulesIn(path, text):
            where = modulePath(module)
            if where is None:
                faults.append(f"{path} imports {module}, which no installed package provides")
                continue
            if not where:
                continue
            needs.append((f"imports {module}", where))
        for what, where in needs:
            owner = ownerOf(where)
            # The program itself, installed from its own package, is the project's.
            if owner == "sinuscribe":
                continue
            checked += 1
            if owner is None:
                faults.append(f"{path} {what} ({where}), which no Debian package holds")
            elif owner not in provided(lists):
                faults.append(f"{path} {what}, from the package {owner}, which the lists "
                              f"{', '.join(lists)} neither name nor pull in")
    for fault in faults:
        print(f"check-package-lists.py: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"check-package-lists.py: the {checked} programs and modules that the scripts, build files and tests "
          "call come from packages of their lists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
