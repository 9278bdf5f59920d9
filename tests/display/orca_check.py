#!/usr/bin/python3
"""Runs Orca, the screen reader, over the running editor and checks what it says.

Orca writes what it speaks to its debug file; no speech server is needed for that. It
writes the file late, in blocks, so each spoken line is placed in time by the file's own
stamp, against the moments this script acted. The script gives the window the focus,
walks the whole tab order with Tab (real key presses through xdotool), and on the way
moves the scenario list with Down and changes lists with the keys that move a closed
list (Down, Up, Home, End, Page Up, Page Down), a typed letter, the mouse and Ctrl+Z
(the window's undo, which shows the value before again, followed by Down onto the item
told just before). A squad list's description (which other scenarios use its squad, the
slot label's tooltip) is said with it. Then it opens the Find box with Ctrl+F, walks its
controls with Tab, chooses a match with Down and closes the box with Escape. At each step
it reads over the accessibility bus what the focused control shows, and afterwards checks
that Orca said each list's label and value when it took the focus, each new value, and
the scenario list's current row. Prints what Orca
said at each step; exits 1 on a difference, 2 when Orca or the editor never showed up.
Usage: orca_check.py APPLICATION-NAME SCRATCH-FOLDER
"""

import datetime
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

sys.dont_write_bytecode = True  # no compiled copy of a11y_check in the source folder
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_check import children, find_window, labelled_by  # noqa: E402

TITLE = "Corvane Editor 1.02"
FIND_TITLE = "Find"
# After the bus shows what a step did, Orca is given at least this long to speak of it...
SETTLE = 0.5
# ...and then as long as it keeps writing its debug file (it logs everything it does, so
# a busy Orca writes on; a loaded machine can make it lag by seconds), until it has been
# quiet this long, or at most for LAG_LIMIT seconds.
QUIET = 0.8
LAG_LIMIT = 20.0
# A line of Orca's debug file that records speech: its stamp, the text, and the voice's
# settings, if any.
SPOKEN = re.compile(
    r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s*(\{'established'.*\})?\s*$")


def fail(message, code=1):
    print("FAIL: " + message)
    sys.exit(code)


STARTED = datetime.datetime.now()
MIDNIGHT = STARTED.replace(hour=0, minute=0, second=0, microsecond=0)


def clock():
    """Seconds since the midnight before this script started, as Orca stamps its lines."""
    return (datetime.datetime.now() - MIDNIGHT).total_seconds()


def stamp_seconds(hours, minutes, secs):
    """An Orca stamp (local time of day) on the same clock: a time of day before the
    start is on the next day."""
    moment = int(hours) * 3600 + int(minutes) * 60 + float(secs)
    started = (STARTED - MIDNIGHT).total_seconds()
    return moment + 86400 if moment < started - 60 else moment


def shown(text):
    """A text as a reader says it: tabs as spaces, no spaces at either end."""
    return (text or "").replace("\t", " ").strip()


def wait_for(condition, what, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    fail("waited %.0f s for %s" % (timeout, what))


def registered_events():
    """The events assistive tools listen to, from the accessibility bus's registry."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    try:
        reply = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                              "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                              Gio.DBusCallFlags.NONE, 5000, None)
        return {event for _, event in reply.unpack()[0]}
    finally:
        bus.close_sync(None)


class Orca:
    def __init__(self, folder):
        self.debug = os.path.join(folder, "orca-debug.out")
        self.read = 0  # bytes of the debug file read by spoken()
        self.said = []
        self.log = open(os.path.join(folder, "orca-output.txt"), "w")
        # Its own settings folder, and its messages and role names in English, as the
        # checks expect them.
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("LANGUAGE", "LANG") and not name.startswith("LC_")}
        environment["LC_ALL"] = "C.UTF-8"
        self.process = subprocess.Popen(
            ["orca", "--replace", "-u", os.path.join(folder, "orca-settings"),
             "--debug-file", self.debug], stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=subprocess.STDOUT, env=environment)

    def wait_ready(self):
        # Orca listens once its default script is active: then the focus and window
        # events it presents are registered.
        end = time.monotonic() + 30
        while time.monotonic() < end:
            if self.process.poll() is not None:
                fail("orca ended with status %d before it listened" % self.process.returncode, 2)
            if {"Window:Activate:", "Object:StateChanged:Focused"} <= registered_events():
                time.sleep(0.5)
                return
            time.sleep(0.1)
        fail("orca did not listen to the bus within 30 s", 2)

    def debug_size(self):
        try:
            return os.path.getsize(self.debug)
        except OSError:
            return 0

    def settle(self):
        """Waits until Orca has had SETTLE seconds and has stopped writing its debug file."""
        time.sleep(SETTLE)
        end = time.monotonic() + LAG_LIMIT
        size, since = self.debug_size(), time.monotonic()
        while time.monotonic() < end and time.monotonic() - since < QUIET:
            time.sleep(0.1)
            now = self.debug_size()
            if now != size:
                size, since = now, time.monotonic()

    def stop(self):
        """Ends Orca, which then writes out its debug file, and returns what it spoke: a
        list of (clock(), text)."""
        self.settle()
        self.process.terminate()
        # Orca waits in the bus's event loop, where Python runs its signal handler only
        # when an event comes in: a press of Shift brings one.
        end = time.monotonic() + 10
        while self.process.poll() is None and time.monotonic() < end:
            subprocess.call(["xdotool", "key", "shift"], timeout=10)
            time.sleep(0.3)
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
            fail("orca did not end within 10 s of SIGTERM: its debug file is incomplete")
        if self.process.returncode != 0:
            fail("orca ended with status %d" % self.process.returncode)
        self.log.close()
        return self.spoken()

    def spoken(self):
        """What Orca has spoken so far, as its debug file records it: a list of (clock(),
        text). The file is read on from where the last call left it."""
        try:
            with open(self.debug, "rb") as debug:
                debug.seek(self.read)
                data = debug.read()
        except OSError:
            return self.said
        complete = data.rfind(b"\n") + 1  # a line still being written waits for the next call
        self.read += complete
        text = data[:complete].decode("utf-8", errors="replace")
        for line in text.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
            match = SPOKEN.match(line)
            if match:
                self.said.append((stamp_seconds(*match.group(1, 2, 3)), match.group(4)))
        return self.said


def missing_words(expected, said):
    """The expected words, each (word, whole utterance?), that none of said holds."""
    heard = [shown(text).rstrip(".") for text in said]
    return [word for word, whole in expected
            if not any(word.rstrip(".") == utterance if whole else word in utterance
                       for utterance in heard)]


def focused(window):
    for child in children(window):
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            return child
    return None


def value_of(combo):
    """What a drop-down list shows, as a reader on the bus reads it."""
    try:
        text = combo.queryText()
    except NotImplementedError:
        fail("'%s' offers no text: a reader cannot learn what it shows" % combo.name)
    return text.getText(0, text.characterCount)


def items_of(combo):
    return [shown(item.name) for item in children(combo[0])]


def current_row(scenarios):
    for item in children(scenarios):
        if item.getState().contains(pyatspi.STATE_SELECTED):
            return item.name
    return None


def label_of(control):
    labels = labelled_by(control)
    return " ".join(labels) if labels else control.name


def center(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


class Walk:
    def __init__(self, window, orca):
        self.window = window
        self.orca = orca
        # [start on clock(), what was done, [(words, whole utterance?)]]
        self.steps = []
        self.patient = True  # whether settle() still waits for words Orca has not said

    def act(self, what, action):
        self.steps.append([clock(), what, []])
        action()

    def expect(self, *words, whole=True):
        """Words Orca must say after the last action: each as one utterance of its own,
        or (whole=False) within one."""
        self.steps[-1][2].extend((shown(word), whole) for word in words if shown(word))

    def settle(self):
        """Lets Orca speak of the last step. Quiet is not always done: an Orca that waits
        on a slow program writes nothing meanwhile, so a step whose words it has not said
        yet is given up to LAG_LIMIT seconds more for them (a silent Orca still fails it,
        later). Once a step has waited that long in vain, or Orca has ended, no step
        waits again, so a silent Orca still gets its report before the test's timeout."""
        self.orca.settle()
        if not self.steps or not self.patient:
            return
        start, _, expected = self.steps[-1]
        end = time.monotonic() + LAG_LIMIT
        waited = False
        while missing_words(expected,
                            [text for moment, text in self.orca.spoken() if moment >= start]):
            if time.monotonic() >= end or self.orca.process.poll() is not None:
                self.patient = False
                return
            waited = True
            time.sleep(0.2)
        if waited:
            self.orca.settle()

    def focus_moved(self, before):
        return self.focus_moved_in(self.window, before)

    def focus_moved_in(self, window, before):
        def moved():
            now = focused(window)
            return now if now is not None and now.getIndexInParent() != before else None
        return wait_for(moved, "the focus to move")

    def list_changed(self, combo, before):
        def changed():
            now = value_of(combo)
            return now if now != before else None
        return shown(wait_for(changed, "'%s' to change from '%s'" % (combo.name, before)))


def key(name):
    subprocess.check_call(["xdotool", "key", "--clearmodifiers", name], timeout=10)


def expect_focus(walk, control):
    """What Orca should say when control takes the focus, read from the bus."""
    role = control.getRole()
    if role == pyatspi.ROLE_COMBO_BOX:
        value = shown(value_of(control))
        items = items_of(control)
        if value and value not in items and "(not in list)" not in value:
            fail("'%s' shows '%s', which is none of its items" % (control.name, value))
        walk.expect(label_of(control) + " combo box", value)
        if control.description:
            walk.expect(control.description.rstrip("."), whole=False)
    elif control.getRole() == pyatspi.ROLE_LIST:
        walk.expect(label_of(control), current_row(control))
    else:
        walk.expect(control.name, whole=False)


def change_by_key(walk, combo, press):
    """A key in the closed list: the new value is the item it moves to (Down and Page Down
    the next, Up and Page Up the one before, Home the first, End the last). Down on the
    last item presses Up instead."""
    items = items_of(combo)
    before = value_of(combo)
    index = items.index(shown(before))
    if press == "Down" and index + 1 == len(items):
        press = "Up"
    target = {"Down": index + 1, "Page_Down": index + 1, "Up": index - 1, "Page_Up": index - 1,
              "Home": 0, "End": len(items) - 1}[press]
    if target == index or not 0 <= target < len(items):
        fail("%s cannot change '%s' from '%s'" % (press, combo.name, before))
    walk.act("%s in '%s'" % (press, combo.name), lambda: key(press))
    after = walk.list_changed(combo, before)
    if after != items[target]:
        fail("%s in '%s' showed '%s', not '%s'" % (press, combo.name, after, items[target]))
    walk.expect(after)
    walk.settle()


def by_key(press):
    return lambda walk, combo: change_by_key(walk, combo, press)


def change_by_letter(walk, combo):
    """Types the first letter of an item that begins otherwise than the shown one; the
    list shows the first item with that letter."""
    items = items_of(combo)
    before = value_of(combo)
    letter = next(item[0].lower() for item in items
                  if item and item[0].isalpha() and item[0].lower() != before[:1].lower())
    walk.act("'%s' typed in '%s'" % (letter, combo.name), lambda: key(letter))
    after = walk.list_changed(combo, before)
    expected = next(item for item in items if item.lower().startswith(letter))
    if after != expected:
        fail("'%s' in '%s' showed '%s', not '%s'" % (letter, combo.name, after, expected))
    walk.expect(after)
    walk.settle()


def change_by_undo(walk, combo):
    """Ctrl+Z in the list takes back its last change: the list shows the value before."""
    before = value_of(combo)
    walk.act("Ctrl+Z in '%s'" % combo.name, lambda: key("ctrl+z"))
    walk.expect(walk.list_changed(combo, before))
    walk.settle()


def change_by_mouse(walk, combo):
    """Opens the list with a click and clicks another item in it."""
    before = value_of(combo)
    x, y = center(combo)
    walk.act("click on '%s'" % combo.name,
             lambda: subprocess.check_call(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                                           timeout=10))
    popup = combo[0]
    visible = wait_for(lambda: popup.getState().contains(pyatspi.STATE_SHOWING) and [
        item for item in children(popup) if item.getState().contains(pyatspi.STATE_SHOWING)
        and shown(item.name) and shown(item.name) != shown(before)],
        "the open list of '%s'" % combo.name)
    target = visible[len(visible) // 2]
    tx, ty = center(target)
    walk.settle()
    walk.act("click on '%s' in '%s'" % (shown(target.name), combo.name),
             lambda: subprocess.check_call(["xdotool", "mousemove", str(tx), str(ty), "click", "1",
                                            "mousemove", "0", "0"], timeout=10))
    after = walk.list_changed(combo, before)
    if after != shown(target.name):
        fail("a click on '%s' in '%s' showed '%s'" % (target.name, combo.name, after))
    wait_for(lambda: focused(walk.window) is not None
             and focused(walk.window).getIndexInParent() == combo.getIndexInParent(),
             "the focus to come back to '%s'" % combo.name)
    walk.expect(after)
    walk.settle()


# The changes made in each list, in order: every key that moves the closed list's value,
# a typed letter, the mouse and an undo. After the undo, Down comes back onto the item
# Orca was told last: it must be told again.
CHANGES = {"Weather Strength": [by_key("Down")],
           "Map": [by_key("Down"), change_by_undo, by_key("Down"), change_by_letter],
           "First Song": [change_by_mouse], "Second Song": [by_key("End"), by_key("Home")],
           "After Event do": [by_key("Page_Up")], "Next Scen.": [by_key("Down")],
           "Portrait": [by_key("Page_Down"), by_key("Up")]}


def walk_tab_order(walk):
    """Focuses the window, then presses Tab until the focus is back on the first control,
    changing the scenario row and the lists of CHANGES on the way."""
    window = walk.window
    window_id = subprocess.check_output(
        ["xdotool", "search", "--onlyvisible", "--name", "^Corvane Editor 1\\.02$"],
        timeout=10).split()[0]
    walk.act("window focused", lambda: subprocess.check_call(
        ["xdotool", "windowfocus", "--sync", window_id], timeout=10))
    control = wait_for(lambda: focused(window), "the window to focus a control")
    first = control.getIndexInParent()
    changed = set()
    for _ in range(40):
        walk.settle()
        expect_focus(walk, control)
        if control.name == "Scenario" and "Scenario" not in changed:
            changed.add("Scenario")
            row = current_row(control)
            walk.settle()
            walk.act("Down in 'Scenario'", lambda: key("Down"))
            walk.expect(wait_for(lambda: current_row(control) != row and current_row(control),
                                 "the scenario row to change"))
            walk.settle()
        if control.getRole() == pyatspi.ROLE_COMBO_BOX and control.name in CHANGES \
                and control.name not in changed:
            changed.add(control.name)
            for change in CHANGES[control.name]:
                walk.settle()
                change(walk, control)
        before = control.getIndexInParent()
        walk.act("Tab", lambda: key("Tab"))
        control = walk.focus_moved(before)
        if control.getIndexInParent() == first:
            break
    else:
        fail("40 presses of Tab did not come back to the first control")
    walk.settle()
    expect_focus(walk, control)
    if changed != set(CHANGES) | {"Scenario"}:
        fail("the walk never reached %s" % sorted(set(CHANGES) | {"Scenario"} - changed))


def find_box():
    """The Find box on the bus, once it is shown."""
    def shown_box():
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != sys.argv[1]:
                continue
            for window in app:
                if window is not None and window.name == FIND_TITLE and \
                        window.getState().contains(pyatspi.STATE_SHOWING):
                    return window
        return None
    return wait_for(shown_box, "the Find box")


def walk_find_box(walk):
    """Ctrl+F opens the Find box on its field list; Tab walks its controls back to the
    field list; Down in the value list chooses a value, Down in the matches the first
    match, which the window then shows; Escape closes the box and gives the window back
    its focus."""
    walk.settle()
    walk.act("Ctrl+F", lambda: key("ctrl+f"))
    box = find_box()
    control = wait_for(lambda: focused(box), "the Find box to focus a control")
    first = control.getIndexInParent()
    visited = []
    for _ in range(8):
        walk.settle()
        expect_focus(walk, control)
        visited.append(control.name)
        if control.getRole() == pyatspi.ROLE_COMBO_BOX and control.name == "Value" \
                and not value_of(control):
            # The box opens with no value: Down chooses the first, which has matches in
            # the sample.
            walk.settle()
            walk.act("Down in 'Value'", lambda: key("Down"))
            walk.expect(walk.list_changed(control, ""))
            walk.settle()
        if control.getRole() == pyatspi.ROLE_LIST and "Down" not in visited:
            visited.append("Down")
            row = current_row(control)
            walk.settle()
            walk.act("Down in '%s'" % control.name, lambda: key("Down"))
            match = wait_for(lambda: current_row(control) != row and current_row(control),
                             "the match to change")
            # The window's scenario list then shows the scenario too, and a reader follows
            # a list's new row: it says either list's, each of which begins with the number.
            walk.expect(match.split()[0], whole=False)
            walk.settle()
        before = control.getIndexInParent()
        walk.act("Tab in the Find box", lambda: key("Tab"))
        control = walk.focus_moved_in(box, before)
        if control.getIndexInParent() == first:
            break
    else:
        fail("8 presses of Tab did not come back to the Find box's first control")
    if "Down" not in visited:
        fail("the Find box's walk met no list of matches: %s" % visited)
    walk.settle()
    walk.act("Escape in the Find box", lambda: key("Escape"))
    wait_for(lambda: not box.getState().contains(pyatspi.STATE_SHOWING) or None,
             "the Find box to close")
    control = wait_for(lambda: focused(walk.window), "the window to take the focus back")
    expect_focus(walk, control)
    walk.settle()
    return visited


def report(walk, spoken, ended):
    """Prints what Orca said after each step; returns what it failed to say."""
    problems = []
    for number, (start, what, expected) in enumerate(walk.steps):
        end = walk.steps[number + 1][0] if number + 1 < len(walk.steps) else ended
        moments = [moment for moment, text in spoken if start <= moment < end]
        said = [text for moment, text in spoken if start <= moment < end]
        # How long after the step Orca said its last word, to tell a slow Orca from a silent one.
        lag = " (+%.1f s)" % (moments[-1] - start) if moments else ""
        print("%-40s %s%s" % (what + ":", " | ".join(said) or "(nothing)", lag))
        missing = missing_words(expected, said)
        if missing:
            problems.append("after %s Orca did not say %s" % (what, missing))
    return problems


def main():
    # A timeout ends this script with SIGTERM: Orca is ended with it.
    signal.signal(signal.SIGTERM, lambda *_: fail("ended by SIGTERM"))
    window = find_window(sys.argv[1], TITLE)
    orca = Orca(sys.argv[2])
    walk = Walk(window, orca)
    stopped = None
    try:
        orca.wait_ready()
        walk_tab_order(walk)
        visited = walk_find_box(walk)
        walk.settle()
    except BaseException as failure:  # Orca is ended whatever stopped the walk
        stopped = failure
    ended = clock()
    spoken = orca.stop()
    problems = report(walk, spoken, ended)
    if stopped:
        raise stopped
    if problems:
        fail("; ".join(problems))
    print("orca: said every list's label and value, each new value and the scenario row "
          "over %d steps; the Find box's %s" % (len(walk.steps), ", ".join(visited)))


if __name__ == "__main__":
    main()
