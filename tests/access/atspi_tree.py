#!/usr/bin/python3
"""Prints a program's tree as the accessibility bus shows it (role, name, states, extents) and
checks that it holds what it must: the frame of the given title (on the screen at X,Y with a
size of WxH, when given) and, inside it, an object of each role and name given.

    atspi_tree.py <application-name> <frame-title> [<role>=<name>...] [--seconds N]
                  [--frame-at X,Y,W,H] [--focus <role>=<name>]
                  [--value <role>=<name>:<current>,<minimum>,<maximum>]...
                  [--set-value <role>=<name>:<value> [--then <role>=<name>]...]
                  [--click <role>=<name> [--then <role>=<name>]...]
                  [--text <role>=<name>:<text>]... [--insert-text <role>=<name>:<text>]

With --focus, the object of that role and name is then given the focus (Component.GrabFocus):
it must say it is focused, and the bus must carry its "focused" state change.

With --value, the object must read that value of that range through its Value interface. With
--set-value, the object is then given the value (Value.CurrentValue): it must read it back, the
bus must carry its "accessible-value" property change, and the tree must then hold each object
given by --then. With --click, the object's action "click" is done (Action.DoAction), and the
tree must then hold each object given by --then. With --text, the object must read that text
through its Text interface, its first character standing inside it. With --insert-text, the text is inserted at the start of the
object's (EditableText.InsertText): the bus must carry its "insert" text change, and the object
must then read its text with the insertion.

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


def act_and_hear(kind, role, name, act, seconds, accept=lambda event: True):
    """Does `act` from the event loop and waits, up to `seconds`, for an event of `kind` from
    the object of that role and name that `accept` takes; the events heard."""
    heard = []

    def on_event(event):
        if event.source is not None and event.source.getRoleName() == role and event.source.name == name \
                and accept(event):
            heard.append(event)
            pyatspi.Registry.stop()

    def do():
        act()
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_event, kind)
    GLib.timeout_add(100, do)
    GLib.timeout_add(int(seconds * 1000), give_up)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, kind)
    return heard


def focus(app, role, name, seconds):
    """Gives the object the focus and waits for the bus to say so; a description of what went
    wrong, or None."""
    target = find(app, role, name)
    if target is None:
        return f"no {role} \"{name}\" to focus"
    heard = act_and_hear("object:state-changed:focused", role, name, lambda: target.queryComponent().grabFocus(),
                         seconds, lambda event: event.detail1 == 1)
    if not heard:
        return f"no \"focused\" state change from {role} \"{name}\" within {seconds:g} s"
    if not target.getState().contains(pyatspi.STATE_FOCUSED):
        return f"{role} \"{name}\" does not say it is focused"
    print(f"focused: {describe(target)}")
    return None


def set_value(app, role, name, value, then, seconds):
    """Gives the object the value and waits for the bus to say so and for the objects of `then`
    to appear; a description of what went wrong, or None."""
    target = find(app, role, name)
    if target is None:
        return f"no {role} \"{name}\" to give a value"

    def give():
        target.queryValue().currentValue = value

    if not act_and_hear("object:property-change:accessible-value", role, name, give, seconds):
        return f"no \"accessible-value\" change from {role} \"{name}\" within {seconds:g} s"
    if target.queryValue().currentValue != value:
        return f"{role} \"{name}\" reads {target.queryValue().currentValue:g}, not {value:g}"
    problem = wait_for(app, then, seconds)
    if problem is None:
        print(f"set to {value:g}: {describe(target)}")
    return problem


def wait_for(app, wanted, seconds):
    """Waits until the tree holds each object of `wanted`; a description of those it lacks, or None."""
    missing = set(wanted)
    deadline = time.monotonic() + seconds
    while missing and time.monotonic() < deadline:
        lines, found = [], set()
        try:
            walk(app, 0, lines, found)
        except Exception:  # an object gone while it was read: read again
            pass
        missing -= found
        if missing:
            time.sleep(0.2)
    if missing:
        return "then missing: " + ", ".join(f"{r} \"{n}\"" for r, n in sorted(missing))
    return None


def click(app, role, name, then, seconds):
    """Does the object's action "click" and waits for the objects of `then`; a description of
    what went wrong, or None."""
    target = find(app, role, name)
    if target is None:
        return f"no {role} \"{name}\" to click"
    action = target.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "click" not in names:
        return f"{role} \"{name}\" has the actions {names}, not \"click\""
    if not action.doAction(names.index("click")):
        return f"{role} \"{name}\" refused the click"
    problem = wait_for(app, then, seconds)
    if problem is None:
        print(f"clicked: {describe(target)}")
    return problem


def value_problems(app, values):
    """What the objects of `values` read through their Value interface that they must not."""
    problems = []
    for (role, name), wanted in values:
        target = find(app, role, name)
        if target is None:
            problems.append(f"no {role} \"{name}\" to read a value of")
            continue
        v = target.queryValue()
        read = (v.currentValue, v.minimumValue, v.maximumValue)
        if read != wanted:
            problems.append(f"{role} \"{name}\" reads {read}, not {wanted}")
        else:
            print(f"value {read[0]:g} of {read[1]:g}..{read[2]:g}: {describe(target)}")
    return problems


def text_problems(app, texts):
    """What the objects of `texts` read through their Text interface that they must not."""
    problems = []
    for (role, name), wanted in texts:
        target = find(app, role, name)
        if target is None:
            problems.append(f"no {role} \"{name}\" to read the text of")
            continue
        text = target.queryText()
        read = text.getText(0, -1)
        if read != wanted or text.characterCount != len(wanted):
            problems.append(f"{role} \"{name}\" reads \"{read}\" of {text.characterCount}, not \"{wanted}\"")
            continue
        # Its first character stands inside it, as wide and tall as something drawn.
        x, y, w, h = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
        fx, fy, fw, fh = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if not (w > 0 and h > 0 and fx <= x and x + w <= fx + fw and fy <= y and y + h <= fy + fh):
            problems.append(f"{role} \"{name}\" has its first character at {x},{y} {w}x{h}, "
                            f"not inside its own {fx},{fy} {fw}x{fh}")
        else:
            print(f"text \"{read}\", its first character at {x},{y} {w}x{h}: {describe(target)}")
    return problems


def insert_text(app, role, name, inserted, seconds):
    """Inserts `inserted` at the start of the object's text and waits for the bus to say so; a
    description of what went wrong, or None."""
    target = find(app, role, name)
    if target is None:
        return f"no {role} \"{name}\" to insert into"
    before = target.queryText().getText(0, -1)
    heard = act_and_hear("object:text-changed:insert", role, name,
                         lambda: target.queryEditableText().insertText(0, inserted, len(inserted)), seconds)
    if not heard:
        return f"no \"insert\" text change from {role} \"{name}\" within {seconds:g} s"
    told = (heard[0].detail1, heard[0].detail2, heard[0].any_data)
    if told != (0, len(inserted), inserted):
        return f"the insertion was told as {told}"
    after = target.queryText().getText(0, -1)
    if after != inserted + before:
        return f"{role} \"{name}\" reads \"{after}\" after the insertion into \"{before}\""
    print(f"inserted \"{inserted}\": {describe(target)}")
    return None


def take_option(args, option):
    """The values given with `option` (which may be given more than once), taken from `args`."""
    taken = []
    while option in args:
        at = args.index(option)
        taken.append(args[at + 1])
        del args[at:at + 2]
    return taken


def object_and_value(text):
    """"role=name:value" as ((role, name), value)."""
    target, _, value = text.rpartition(":")
    role, _, name = target.partition("=")
    return (role, name), value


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
    values = [(obj, tuple(float(x) for x in value.split(",")))
              for obj, value in map(object_and_value, take_option(args, "--value"))]
    to_set = [object_and_value(text) for text in take_option(args, "--set-value")]
    to_click = [tuple(text.partition("=")[::2]) for text in take_option(args, "--click")]
    texts = [object_and_value(text) for text in take_option(args, "--text")]
    to_insert = [object_and_value(text) for text in take_option(args, "--insert-text")]
    then = [tuple(text.partition("=")[::2]) for text in take_option(args, "--then")]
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
    problems = value_problems(find_application(name), values)
    for problem in problems:
        print(f"VALUE: {problem}", file=sys.stderr)
    if problems:
        return 1
    for (role, label), value in to_set:
        problem = set_value(find_application(name), role, label, float(value), then, seconds)
        if problem is not None:
            print(f"SET VALUE: {problem}", file=sys.stderr)
            return 1
    for role, label in to_click:
        problem = click(find_application(name), role, label, then, seconds)
        if problem is not None:
            print(f"CLICK: {problem}", file=sys.stderr)
            return 1
    problems = text_problems(find_application(name), texts)
    for problem in problems:
        print(f"TEXT: {problem}", file=sys.stderr)
    if problems:
        return 1
    for (role, label), inserted in to_insert:
        problem = insert_text(find_application(name), role, label, inserted, seconds)
        if problem is not None:
            print(f"INSERT TEXT: {problem}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
