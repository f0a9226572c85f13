#!/usr/bin/python3
"""Prints a program's tree as the accessibility bus shows it (role, name, states, extents) and
checks that it holds what it must: the frame of the given title (on the screen at X,Y with a
size of WxH, when given) and, inside it, an object of each role and name given.

    atspi_tree.py <application-name> <frame-title> [<role>=<name>...] [--seconds N]
                  [--frame-at X,Y,W,H]

Waits, up to N seconds (default 60), until the registry holds the application and its tree
holds every object asked for; prints the tree as it found it last either way. Exit status 0
when everything was found, 1 when not, 2 when no accessibility bus could be reached.
"""
import sys
import time

import pyatspi


def describe(node):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    try:
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f" at {x},{y} {w}x{h}"
    except NotImplementedError:
        extents = ""
    return f"{node.getRoleName()} \"{node.name}\" [{' '.join(states)}]{extents}"


def walk(node, depth, lines, found):
    lines.append("    " * depth + describe(node))
    found.add((node.getRoleName(), node.name))
    if node.getRoleName() == "frame":
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found.add(("frame at", f"{node.name} {x},{y},{w},{h}"))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines, found)


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def main():
    args = sys.argv[1:]
    seconds = 60.0
    if "--seconds" in args:
        at = args.index("--seconds")
        seconds = float(args[at + 1])
        del args[at:at + 2]
    frame_at = None
    if "--frame-at" in args:
        at = args.index("--frame-at")
        frame_at = args[at + 1]
        del args[at:at + 2]
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    name, title = args[0], args[1]
    wanted = {("frame", title)}
    if frame_at is not None:
        wanted.add(("frame at", f"{title} {frame_at}"))
    for pair in args[2:]:
        role, _, label = pair.partition("=")
        wanted.add((role, label))
    deadline = time.monotonic() + seconds
    lines, found = [], set()
    while True:
        try:
            app = find_application(name)
            if app is not None:
                lines, found = [], set()
                walk(app, 0, lines, found)
        except Exception as error:  # an object gone while it was read: read again
            lines = [f"(reading the tree failed: {error})"]
        if wanted <= found or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    print("\n".join(lines) if lines else f"(no application \"{name}\" on the accessibility bus)")
    missing = sorted(wanted - found)
    for role, label in missing:
        print(f"MISSING: {role} \"{label}\"", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
