#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quillmont developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader gets from the accessibility bus, read with pyatspi for the test beside:
#
#   read_bus.py combos PID TITLE   prints each combo box of the program's window TITLE, one a
#                                   line: "combo<TAB>name<TAB>text<TAB>value"
#   read_bus.py listen PID         prints "ready" once listening, then each text inserted into
#                                   a combo box of the program ("changed<TAB>name<TAB>text") and
#                                   each notification it shows ("shown<TAB>name"), until its
#                                   input closes
import sys
import pyatspi
from gi.repository import GLib

# Parts of a window whose children are rows and cells (or pages), not controls.
SKIPPED = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST,
           pyatspi.ROLE_DOCUMENT_FRAME, pyatspi.ROLE_DOCUMENT_WEB, pyatspi.ROLE_MENU_BAR}


def say(*fields):
    print("\t".join(f.replace("\t", " ").replace("\n", " ") for f in fields), flush=True)


def program(pid):
    # The registry lists a program a moment after it connects.
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        GLib.usleep(100000)
    sys.exit("no program with process %d on the accessibility bus" % pid)


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return "(no text)"


def value_of(accessible):
    try:
        return "%g" % accessible.queryValue().currentValue
    except NotImplementedError:
        return ""


def walk(accessible, depth=0):
    if accessible is None or depth > 40:
        return
    role = accessible.getRole()
    if role == pyatspi.ROLE_COMBO_BOX:
        say("combo", accessible.name, text_of(accessible), value_of(accessible))
        return
    if role in SKIPPED:
        return
    for child in accessible:
        walk(child, depth + 1)


def combos(pid, title):
    windows = [w for w in program(pid) if w is not None and w.name == title]
    if not windows:
        sys.exit("no window \"%s\" on the accessibility bus" % title)
    for window in windows:
        walk(window)


def listen(pid):
    def changed(event):
        try:
            if event.source.getRole() != pyatspi.ROLE_COMBO_BOX or event.host_application.get_process_id() != pid:
                return
            say("changed", event.source.name, str(event.any_data))
        except Exception as error:  # an object gone in between
            say("error", str(error))

    def shown(event):
        try:
            if (event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_NOTIFICATION
                    or event.host_application.get_process_id() != pid):
                return
            say("shown", event.source.name)
        except Exception:  # objects that are gone by now show nothing
            pass

    pyatspi.Registry.registerEventListener(changed, "object:text-changed:insert")
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    # As a screen reader does: the program then sends new names, which keep the names read right.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, lambda *_: pyatspi.Registry.stop() or False)
    GLib.idle_add(lambda: say("ready") or False)
    pyatspi.Registry.start()


if __name__ == "__main__":
    if sys.argv[1] == "combos":
        combos(int(sys.argv[2]), sys.argv[3])
    else:
        listen(int(sys.argv[2]))
