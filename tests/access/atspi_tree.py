#!/usr/bin/python3
"""Prints a program's tree as the accessibility bus shows it (role, name, states, extents) and
checks that it holds what it must: the frame of the given title (on the screen at X,Y with a
size of WxH, when given) and, inside it, an object of each role and name given.

    atspi_tree.py <application-name> <frame-title> [<role>=<name>...] [--seconds N]
                  [--frame-at X,Y,W,H] [--focus <role>=<name>]

With --focus, the object of that role and name is then given the focus (Component.GrabFocus):
it must say it is focused, and the bus must carry its "focused" state change.

Waits, up to N seconds (default 60), until the registry holds the application and its tree
holds every object asked for; prints the tree as it found it last either way. Exit status 0
when everything was found, 1 when not, 2 when no accessibility bus could be reached.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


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


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def focus(app, role, name, seconds):
    """Gives the object the focus and waits for the bus to say so; a description of what went
    wrong, or None."""
    target = find(app, role, name)
    if target is None:
        return f"no {role} \"{name}\" to focus"
    heard = []

    def on_event(event):
        if event.source is not None and event.source.getRoleName() == role and event.source.name == name \
                and event.detail1 == 1:
            heard.append(event)
            pyatspi.Registry.stop()

    def grab():
        target.queryComponent().grabFocus()
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused")
    GLib.timeout_add(100, grab)
    GLib.timeout_add(int(seconds * 1000), give_up)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed:focused")
    if not heard:
        return f"no \"focused\" state change from {role} \"{name}\" within {seconds:g} s"
    if not target.getState().contains(pyatspi.STATE_FOCUSED):
        return f"{role} \"{name}\" does not say it is focused"
    print(f"focused: {describe(target)}")
    return None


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
    to_focus = None
    if "--focus" in args:
        at = args.index("--focus")
        to_focus = args[at + 1].partition("=")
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
    if missing:
        return 1
    if to_focus is not None:
        problem = focus(find_application(name), to_focus[0], to_focus[2], seconds)
        if problem is not None:
            print(f"FOCUS: {problem}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
