#!/usr/bin/python3
"""What a screen reader gets from the running Plumtick, read over AT-SPI.

    atspi.py tree                      every object of the program, one a line
    atspi.py unnamed                   operable controls without a name (exit 1 if any)
    atspi.py wait ROLE NAME SECONDS    waits for a showing object (NAME: a regular expression)
    atspi.py do ROLE NAME ACTION       runs an object's action (its first match)
    atspi.py listen OUT EVENT...       writes each event to OUT as a JSON line until killed

Objects are matched by role name ("push button", "frame", ...) and by a
regular expression searched in their accessible name.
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
                                      ("showing", pyatspi.STATE_SHOWING))
             if states.contains(state)]
    return "%s name=%r description=%r %s actions=%s" % (
        obj.getRoleName(), obj.name, obj.description, ",".join(flags), actions(obj))


def find(role, pattern):
    app = application()
    if app is None:
        return None
    wanted = re.compile(pattern)
    for obj, _ in objects(app):
        if obj.getRoleName() == role and wanted.search(obj.name or "") and showing(obj):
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
    # The items of a drop-down list and the cells of a table are named by
    # their text; the list itself is part of its combo box.
    missing = [describe(obj) for obj, _ in objects(app)
               if obj.getRole() in OPERABLE and showing(obj) and not (obj.name or "").strip()
               and obj.parent is not None and obj.parent.getRole() != pyatspi.ROLE_COMBO_BOX]
    for line in missing:
        print(line)
    sys.exit(1 if missing else 0)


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


COMMANDS = {"tree": cmd_tree, "unnamed": cmd_unnamed, "wait": cmd_wait, "do": cmd_do,
            "listen": cmd_listen}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    COMMANDS[sys.argv[1]](sys.argv[2:])
