#!/usr/bin/python3
"""Reads the running editor through the accessibility bus, as a screen reader does.

Checks the names and roles of the controls, the labels that name the lists, the slot
labels' descriptions (selected or not, and where the slot's squad is used), and both grids as tables: the formation's cells read "occupied"
or "empty" and toggle through their action, the preview's cells read the arrow's
direction; and that the focus follows the arrow keys from cell to cell of the formation
(real key presses through xdotool). Prints what it found; exits 1 with the first
difference, 2 when the editor never appeared on the bus.
The names, captions and texts it expects come from the window's layout table, as
tests/display/layoutdump writes it.
Usage: a11y_check.py APPLICATION-NAME LAYOUT-JSON
"""

import json
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DIRECTIONS = {"", "up", "down", "left", "right"}


class Layout:
    """What the table says a reader hears: the lists' and buttons' names, the slot labels,
    the grids' names and the texts of their cells."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as dump:
            table = json.load(dump)
        controls = table["controls"]
        self.title = table["title"]
        spoken = {kind: {c["spoken"] for c in controls if c["kind"] == kind}
                  for kind in {c["kind"] for c in controls}}
        self.lists = spoken["drop-down list"]
        self.buttons = spoken["push button"] | spoken["arrow button"]
        self.slots = sorted(spoken["slot label"])
        self.formation = spoken["formation grid"].pop()
        self.formation_rect = [c["rect"] for c in controls if c["kind"] == "formation grid"][0]
        self.preview = spoken["preview grid"].pop()
        self.occupied = table["formation cells"][0]
        self.cells = set(table["formation cells"])
        self.selected, self.unselected = table["slot descriptions"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def find_window(application, title, tries=100):
    for _ in range(tries):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != application:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.2)
    print("FAIL: no window '%s' of '%s' on the accessibility bus" % (title, application))
    sys.exit(2)


def children(accessible):
    return [child for child in accessible if child is not None]


def labelled_by(accessible):
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(k).name for k in range(relation.getNTargets())]
    return []


def table_of(window, name):
    tables = [c for c in children(window) if c.getRole() == pyatspi.ROLE_TABLE and c.name == name]
    if len(tables) != 1:
        fail("expected one table '%s', found %d" % (name, len(tables)))
    return tables[0]


def main():
    layout = Layout(sys.argv[2])
    window = find_window(sys.argv[1], layout.title)
    controls = children(window)

    lists = [c for c in controls if c.getRole() == pyatspi.ROLE_COMBO_BOX]
    names = {c.name for c in lists}
    if len(lists) != 17 or names != layout.lists:
        fail("drop-down lists %d named %s" % (len(lists), sorted(names)))
    for combo in lists:
        labels = labelled_by(combo)
        if combo.name.startswith("Allowed") and combo.name.endswith("(2nd Squad)"):
            continue  # its label names the other unit list
        if not labels or not combo.name.startswith(labels[0]):
            fail("list '%s' labelled by %s" % (combo.name, labels))
    print("lists: %d, each named by its label" % len(lists))

    buttons = {c.name for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    if buttons != layout.buttons:
        fail("buttons named %s" % sorted(buttons))
    print("buttons: %s" % ", ".join(sorted(buttons)))

    # Each slot label says whether it is selected, then where its squad is used.
    slots = {c.name: c.description for c in controls
             if c.getRole() == pyatspi.ROLE_LABEL and c.name in layout.slots}
    states = {name: description.split(". ", 1)[0] for name, description in slots.items()}
    if states != {layout.slots[0]: layout.selected, layout.slots[1]: layout.unselected} or \
            not all(re.fullmatch(r"[^.]+\. Squad [0-9A-F]{3} is (also )?used by .+\.", text)
                    for text in slots.values()):
        fail("slot labels %s" % slots)
    print("slot labels: %s" % slots)

    formation = table_of(window, layout.formation).queryTable()
    if (formation.nRows, formation.nColumns) != (5, 5):
        fail("formation is %d x %d" % (formation.nRows, formation.nColumns))
    cells = [formation.getAccessibleAt(r, c).name for r in range(5) for c in range(5)]
    if set(cells) != layout.cells:
        fail("formation cells read %s" % sorted(set(cells)))
    cell = formation.getAccessibleAt(2, 3)
    before = cell.name
    action = cell.queryAction()
    toggles = [k for k in range(action.nActions) if action.getName(k).lower() == "toggle"]
    if not toggles:
        fail("formation cell actions %s" % [action.getName(k) for k in range(action.nActions)])
    action.doAction(toggles[0])
    after = formation.getAccessibleAt(2, 3).name
    if {before, after} != layout.cells:
        fail("toggling cell (2, 3) read '%s' then '%s'" % (before, after))
    print("formation: 5 x 5, %d occupied; cell (2, 3) toggled from %s to %s"
          % (cells.count(layout.occupied), before, after))

    preview = table_of(window, layout.preview).queryTable()
    if (preview.nRows, preview.nColumns) != (18, 16):
        fail("map preview is %d x %d" % (preview.nRows, preview.nColumns))
    read = [preview.getAccessibleAt(r, c).name for r in range(18) for c in range(16)]
    if not set(read) <= DIRECTIONS or len(set(read)) != 2:
        fail("preview cells read %s" % sorted(set(read)))
    print("map preview: 18 x 16, %d units facing %s"
          % (len([n for n in read if n]), (set(read) - {""}).pop()))

    focus_follows_keys(layout)


def focus_follows_keys(layout):
    """Clicks the formation's top-left cell, presses Right and Down, and collects the
    focus events the bus delivers meanwhile."""
    focused = []

    def on_focus(event):
        focused.append((event.source.getRole(), event.source.name))

    def press():
        window = subprocess.check_output(
            ["xdotool", "search", "--onlyvisible", "--name",
             "^" + re.escape(layout.title) + "$"]).split()[0]
        # The middle of the grid's top-left cell, 16 pixels square.
        left, top = layout.formation_rect[:2]
        subprocess.check_call(["xdotool", "mousemove", "--window", window, str(left + 8),
                               str(top + 8), "click", "1"])
        for key in ("Right", "Down"):
            time.sleep(0.3)
            subprocess.check_call(["xdotool", "key", key])
        return False

    pyatspi.Registry.registerEventListener(on_focus, "focus:")
    GLib.timeout_add(200, press)
    GLib.timeout_add(2000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    cells = [name for role, name in focused if role == pyatspi.ROLE_TABLE_CELL]
    if len(cells) < 2 or not set(cells) <= layout.cells:
        fail("focus events while moving through the formation: %s" % focused)
    print("focus: the reader followed %d formation cells" % len(cells))


if __name__ == "__main__":
    main()
