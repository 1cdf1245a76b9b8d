#!/usr/bin/python3
"""The program's window as a screen reader reads it, through AT-SPI.

Run on a desktop of its own with an accessibility bus of its own
(accessibility-tree-on-the-desktop.sh starts both): starts PROGRAM on a small
series, checks the names of the menu items, the toolbar, the status bar's
panes and the graph, then rewrites the series and waits for the graph's
description to follow. Every wait is for an event, bounded by 30 s.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

BOUND = 30.0


def wait_for(what, probe):
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes while it is read
            found = None
        if found:
            return found
        time.sleep(0.05)
    sys.exit(f"waited {BOUND:.0f} s in vain for {what}")


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def the_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "sinuscribe":
            return app
    return None


def with_role(app, role):
    return [node for node in nodes(app) if node.getRoleName() == role]


def graph_of(app):
    for node in nodes(app):
        if node.name.startswith("Graph"):
            return node
    return None


failures = []


def expect(what, seen, wanted):
    if seen != wanted:
        failures.append(f"{what}: {seen!r}, not {wanted!r}")


def main():
    program = sys.argv[1]
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, "wave.txt")
    # Cosines, all at their peak at t = 0, so the largest value drawn is the
    # sum of the amplitudes at any window size.
    with open(path, "w") as series:
        series.write("FOURIER\n1.5 50 1.5707963267948966\n0.5 150 1.5707963267948966\n")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    window = subprocess.Popen([program, path], env=environment)
    try:
        app = wait_for("the program on the accessibility bus", the_application)
        graph = wait_for("the graph", lambda: graph_of(app))
        wait_for("the graph's description", lambda: graph.description)

        # Menu items carry their label alone; the keys are their shortcut.
        items = {node.name: node for node in with_role(app, "menu item")}
        for name in ["File", "New", "Open...", "Save", "Save As...", "Print...", "Print Preview",
                     "Print Setup...", "Exit", "Edit", "Undo", "Cut", "Copy", "Paste", "View", "Toolbar",
                     "Status Bar", "Help", "About sinuscribe..."]:
            if name not in items:
                failures.append(f"no menu item named {name!r} among {sorted(items)}")
        for name, keys in [("New", "Ctrl+N"), ("Open...", "Ctrl+O"), ("Print...", "Ctrl+P"),
                           ("Paste", "Ctrl+V")]:
            if name in items:
                binding = items[name].queryAction().getKeyBinding(0)
                spellings = [keys.lower(), keys.lower().replace("ctrl+", "<control>")]
                if not any(spelling in binding.lower() for spelling in spellings):
                    failures.append(f"{name}'s shortcut is {binding!r}, not {keys}")
        tabbed = [node.name for node in nodes(app) if "\t" in node.name]
        expect("names with a shortcut in them", tabbed, [])

        # The floating bar's close button is hidden while the bar is docked.
        buttons = [node.name for node in with_role(app, "push button")
                   if node.getState().contains(pyatspi.STATE_SHOWING)]
        expect("the toolbar's buttons", buttons,
               ["New", "Open", "Save", "Cut", "Copy", "Paste", "Print", "About sinuscribe"])
        frames = [node.name for node in with_role(app, "frame")]
        expect("the windows", frames, ["wave.txt - sinuscribe", "Toolbar"])
        bars = [node for node in with_role(app, "status bar")]
        expect("the status bar", [bar.name for bar in bars], ["Status Bar"])
        if bars:
            panes = [(node.name, node.description) for node in nodes(bars[0]) if node.getRoleName() == "label"]
            expect("the status bar's panes", panes,
                   [("Ready", ""), ("Caps Lock", "off"), ("Num Lock", "off"), ("Scroll Lock", "off")])
            unnamed = [node.getRoleName() for node in nodes(bars[0]) if not node.name]
            expect("the status bar's parts without a name", unnamed, [])

        # A screen reader passes over fillers: the graph is an image.
        expect("the graph's role", graph.getRoleName(), "image")

        expect("the graph's name", graph.name, "Graph of wave.txt")
        expect("the graph's description", graph.description, "2 terms, 50 Hz, A = 2")

        # The file changes: the window reads it again and the graph tells so.
        replacement = os.path.join(folder, ".wave.txt.new")
        with open(replacement, "w") as series:
            series.write("FOURIER\n2 20 1.5707963267948966\n0.75 60 1.5707963267948966\n"
                         "0.25 100 1.5707963267948966\n")
        os.rename(replacement, path)
        wanted = "3 terms, 20 Hz, A = 3"
        wait_for(f"the description {wanted!r}", lambda: graph.description == wanted)
        expect("the graph's name after the change", graph.name, "Graph of wave.txt")
    finally:
        window.terminate()
        window.wait()
    if failures:
        sys.exit("\n".join(failures))
    print("the accessibility tree names everything")


main()
