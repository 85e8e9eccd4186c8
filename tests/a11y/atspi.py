#!/usr/bin/python3
"""What a screen reader gets from the running Plumtick, read over AT-SPI.

    atspi.py tree                      every object of the program, one a line
    atspi.py unnamed                   operable controls without a name (exit 1 if any)
    atspi.py count [WINDOW [ROLE]]     per showing window: operable controls exposed, unnamed
    atspi.py wait ROLE NAME SECONDS    waits for a showing object (NAME: a regular expression)
    atspi.py do ROLE NAME ACTION       runs an object's action (its first match)
    atspi.py where ROLE NAME           prints the screen point at the middle of an object
    atspi.py text ROLE NAME            prints the text an object (or the first text in it) holds
    atspi.py focused                   prints the object that has the keyboard focus
    atspi.py focused-value             prints the text it holds (a combo box: its
                                       editor's)
    atspi.py listen OUT EVENT...       writes each event to OUT as a JSON line until killed

Objects are matched by a regular expression that matches their whole role
name ("push button", "frame|dialog", ...) and by one searched in their
accessible name.
"""

import json
import re
import sys
import time

import pyatspi
from gi.repository import GLib

# Roles a person operates: a control of one of these that shows on screen
# needs a name a screen reader can speak.
OPERABLE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
}


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == "plumtick":
            return app
    return None


def actions(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def objects(obj, depth=0):
    """Every object below obj (obj included), with its depth."""
    yield obj, depth
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from objects(child, depth + 1)


def showing(obj):
    states = obj.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def describe(obj):
    states = obj.getState()
    flags = [name for name, state in (("focusable", pyatspi.STATE_FOCUSABLE),
                                      ("focused", pyatspi.STATE_FOCUSED),
                                      ("checked", pyatspi.STATE_CHECKED),
                                      ("showing", pyatspi.STATE_SHOWING))
             if states.contains(state)]
    return "%s name=%r description=%r %s actions=%s" % (
        obj.getRoleName(), obj.name, obj.description, ",".join(flags), actions(obj))


def find(role, pattern):
    app = application()
    if app is None:
        return None
    wanted = re.compile(pattern)
    roles = re.compile(role)
    for obj, _ in objects(app):
        if roles.fullmatch(obj.getRoleName()) and wanted.search(obj.name or "") and showing(obj):
            return obj
    return None


def cmd_tree(_args):
    app = application()
    if app is None:
        sys.exit("plumtick is not on the accessibility bus")
    for obj, depth in objects(app):
        print("  " * depth + describe(obj))


def cmd_unnamed(_args):
    app = application()
    if app is None:
        sys.exit("plumtick is not on the accessibility bus")
    missing = [describe(obj) for obj, _ in objects(app)
               if operable(obj) and not (obj.name or "").strip()]
    for line in missing:
        print(line)
    sys.exit(1 if missing else 0)


def operable(obj):
    # The items of a drop-down list and the cells of a table are named by
    # their text; the list itself is part of its combo box.
    # A text that can be neither edited nor focused only shows its words.
    if obj.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        states = obj.getState()
        if not (states.contains(pyatspi.STATE_EDITABLE) or states.contains(pyatspi.STATE_FOCUSABLE)):
            return False
    return (obj.getRole() in OPERABLE and showing(obj) and obj.parent is not None
            and obj.parent.getRole() != pyatspi.ROLE_COMBO_BOX)


def windows():
    app = application()
    if app is None:
        sys.exit("plumtick is not on the accessibility bus")
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and showing(window):
            yield window


def cmd_count(args):
    """One line a showing window: its title, the operable controls exposed
    and how many of them have no name; then the unnamed ones. With WINDOW and
    ROLE (regular expressions), only the windows whose title and role match."""
    wanted = re.compile(args[0]) if args else None
    role = re.compile(args[1]) if len(args) > 1 else None
    for window in windows():
        if wanted and not wanted.search(window.name or ""):
            continue
        if role and not role.fullmatch(window.getRoleName()):
            continue
        controls = [obj for obj, _ in objects(window) if operable(obj)]
        unnamed = [obj for obj in controls if not (obj.name or "").strip()]
        print("window %r (%s): exposed=%d unnamed=%d" % (
            window.name, window.getRoleName(), len(controls), len(unnamed)))
        for obj in unnamed:
            print("  unnamed: " + describe(obj))


def cmd_wait(args):
    role, pattern, seconds = args[0], args[1], float(args[2])
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if find(role, pattern) is not None:
                return
        except Exception:  # the tree changes while it is read
            pass
        time.sleep(0.25)
    sys.exit("no showing %s named %r within %g s" % (role, pattern, seconds))


def cmd_do(args):
    role, pattern, name = args
    obj = find(role, pattern)
    if obj is None:
        sys.exit("no showing %s named %r" % (role, pattern))
    action = obj.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    sys.exit("%s %r has no action %r (it has %s)" % (role, obj.name, name, actions(obj)))


def cmd_where(args):
    role, pattern = args
    obj = find(role, pattern)
    if obj is None:
        sys.exit("no showing %s named %r" % (role, pattern))
    x, y, w, h = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(x + w // 2, y + h // 2)


def cmd_text(args):
    role, pattern = args
    obj = find(role, pattern)
    if obj is None:
        sys.exit("no showing %s named %r" % (role, pattern))
    # A combo box holds its text in the line inside it.
    for inner, _ in objects(obj):
        try:
            print(inner.queryText().getText(0, -1))
            return
        except NotImplementedError:
            continue
    sys.exit("%s %r holds no text" % (role, obj.name))


def cmd_focused(_args):
    app = application()
    if app is None:
        sys.exit("plumtick is not on the accessibility bus")
    for obj, _ in objects(app):
        if obj.getState().contains(pyatspi.STATE_FOCUSED) and showing(obj):
            print("%s\t%s" % (obj.getRoleName(), obj.name))
            return
    sys.exit("nothing of plumtick has the focus")


def cmd_focused_value(_args):
    app = application()
    if app is None:
        sys.exit("plumtick is not on the accessibility bus")
    for obj, _ in objects(app):
        if obj.getState().contains(pyatspi.STATE_FOCUSED) and showing(obj):
            for item, _ in objects(obj):
                try:
                    print(item.queryText().getText(0, -1))
                    return
                except NotImplementedError:
                    pass
            sys.exit("the focused %s holds no text" % obj.getRoleName())
    sys.exit("nothing of plumtick has the focus")


def cmd_listen(args):
    out = open(args[0], "a", buffering=1, encoding="utf-8")

    def record(event):
        try:
            source = event.source
            line = {"type": event.type, "role": source.getRoleName() if source else "",
                    "name": source.name if source else "", "detail1": event.detail1,
                    "detail2": event.detail2,
                    "data": event.any_data if isinstance(event.any_data, (str, int)) else ""}
        except Exception as error:  # the source may be gone already
            line = {"type": event.type, "error": str(error)}
        out.write(json.dumps(line, ensure_ascii=False) + "\n")

    pyatspi.Registry.registerEventListener(record, *args[1:])
    # The listener is ready once this line is written; the test waits for it.
    out.write(json.dumps({"type": "listening"}) + "\n")
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, pyatspi.Registry.stop)
    pyatspi.Registry.start()


COMMANDS = {"tree": cmd_tree, "unnamed": cmd_unnamed, "count": cmd_count, "where": cmd_where, "text": cmd_text, "focused": cmd_focused, "focused-value": cmd_focused_value, "wait": cmd_wait, "do": cmd_do,
            "listen": cmd_listen}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    COMMANDS[sys.argv[1]](sys.argv[2:])
