#!/usr/bin/env python3
"""The Windows editor, Corvane.exe from the ZIP, under Wine on an X server.

    window_test.py LINUX_BUILD WINDOWS_BUILD ZIP

LINUX_BUILD is the Linux build folder (it holds sample/makesample, tool/corvane-tables and
tests/windows/qtwindow, the Linux window's side of the comparisons),
WINDOWS_BUILD the cross build folder (it holds winprobe.exe), ZIP the Windows ZIP. Run it on
an X server (xvfb-run). Corvane.exe is copied alone into an empty folder and started from
there on copies of the sample data; winprobe.exe, another program on the same desktop,
reads its window and its boxes through Win32 and oleacc, and xdotool clicks and types on
the X server as a user does. Wine runs in a prefix of its own in a scratch folder, whose
wineserver is ended at the end.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

WINDOW_CLASS = "CorvaneEditor"
FIRST_ID = 1000  # the control of the layout table's row k has the id FIRST_ID + k
HERE = os.path.dirname(os.path.abspath(__file__))


def fail(message):
    raise AssertionError(message)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Probe:
    """winprobe.exe, running for the whole test: one command, one JSON answer."""

    def __init__(self, env, program):
        self.process = subprocess.Popen(["wine", program], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, encoding="utf-8")

    def ask(self, command):
        if os.environ.get("CORVANE_PROBE_TRACE"):
            print("%.1f probe %s" % (time.monotonic(), command), flush=True)
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            fail("winprobe ended at: " + command)
        return json.loads(line)

    def close(self):
        try:
            self.process.stdin.write("quit\n")
            self.process.stdin.close()
            self.process.wait(timeout=20)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


class Editor:
    """One run of Corvane.exe."""

    def __init__(self, env, exe, arguments, cwd):
        self.process = subprocess.Popen(["wine", exe] + arguments, env=env, cwd=cwd,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait(self, seconds=30):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("Corvane.exe did not end")


class Session:
    def __init__(self, scratch, env, exe, probe, linux_build):
        self.scratch, self.env, self.exe, self.probe = scratch, env, exe, probe
        self.makesample = os.path.join(linux_build, "sample", "makesample")
        self.qtwindow = os.path.join(linux_build, "tests", "windows", "qtwindow")
        self.tool_exe = os.path.join(os.path.dirname(exe), "..", "tool", "corvane-tables.exe")

    def folder(self, name):
        """A fresh copy of the sample data."""
        path = os.path.join(self.scratch, "data", name)
        subprocess.run([self.makesample, path], check=True, stdout=subprocess.DEVNULL)
        return path

    def start(self, arguments, cwd=None):
        return Editor(self.env, self.exe, arguments, cwd or self.scratch)

    def window(self, seconds=30):
        window = self.probe.ask("window %s %d" % (WINDOW_CLASS, seconds * 1000))
        if window is None:
            fail("the window did not open")
        return window

    def rows(self):
        """The layout's rows as the Linux window shows them on the sample."""
        if not hasattr(self, "_rows"):
            self._rows = json.loads(self.qt("state", self.folder("rows")))
        return self._rows

    def open_window(self, name):
        """A fresh copy of the sample and the window on it: folder, editor, window, controls."""
        folder = self.folder(name)
        editor = self.start([windows_path(folder)])
        window = self.window()
        return folder, editor, window, controls_by_name(window, self.rows())

    def tool(self, *arguments):
        """The ZIP's corvane-tables.exe."""
        done = subprocess.run(["wine", self.tool_exe] + list(arguments), env=self.env,
                              capture_output=True, timeout=120)
        if done.returncode != 0:
            fail("corvane-tables %s: %s" % (arguments, done.stderr.decode(errors="replace")))

    def qt(self, *arguments):
        """qtwindow of the Linux build: its standard output."""
        done = subprocess.run([self.qtwindow] + list(arguments), capture_output=True,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=120)
        if done.returncode != 0:
            fail("qtwindow %s: %s" % (arguments[0], done.stderr.decode(errors="replace")))
        return done.stdout

    def close(self, editor):
        """Closes the window, answering no question, and checks that the program ends."""
        if not self.probe.ask("close " + WINDOW_CLASS):
            fail("no window to close")
        if not self.probe.ask("gone %s 20000" % WINDOW_CLASS):
            fail("the window did not close")
        return editor.wait()


def check_window_frame(window):
    WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_SYSMENU, WS_CAPTION = (
        0x40000, 0x20000, 0x10000, 0x80000, 0xC00000)
    style = window["style"] & 0xFFFFFFFF
    if window["title"] != "Corvane Editor 1.02":
        fail("title %r" % window["title"])
    if window["client"][2:] != [741, 248]:
        fail("client area %s, not 741 x 248" % window["client"][2:])
    if (style & WS_CAPTION) != WS_CAPTION or not style & WS_SYSMENU or not style & WS_MINIMIZEBOX:
        fail("the window lacks its title bar, system menu or minimize box: %#x" % style)
    if style & (WS_MAXIMIZEBOX | WS_THICKFRAME):
        fail("the window can be maximized or resized: %#x" % style)


def test_opens_on_sample(session):
    folder = session.folder("open")
    editor = session.start([windows_path(folder)])
    window = session.window()
    check_window_frame(window)
    if session.probe.ask("box 300") is not None:
        fail("a box came up at start-up on the sample")
    status = session.close(editor)
    if status != 0:
        fail("exit status %d after closing" % status)


def system_error(code):
    """The message of an error with no row of its own: its code and the system's own text,
    which Wine words otherwise than Windows, so any one line stands for it (a pattern)."""
    return re.escape("I/O error %d: " % code) + r"[^\n]+"


def says(got, expected):
    """Whether got is expected: the same text, or a match of the whole of a pattern."""
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(got) is not None
    return got == expected


def start_up_error(session, folder, expected_text, prepare=None, undo=None):
    """Starts on folder; the error box must come with the caption and text expected, and the
    window open after it."""
    if prepare:
        prepare()
    try:
        editor = session.start([windows_path(folder)])
        box = session.probe.ask("box 30000")
        if box is None:
            fail("no error box for %s" % expected_text)
        if box["caption"] != "Corvane" or not says(box["text"], expected_text):
            fail("box %r, expected caption 'Corvane' and %r" % (box, expected_text))
        if [text for _, text in box["buttons"]] != ["OK"]:
            fail("the error box has the buttons %s" % box["buttons"])
        if not session.probe.ask("press %d 10000" % box["buttons"][0][0]):
            fail("the error box did not close on OK")
    finally:
        if undo:
            undo()
    # The window offers another folder, over the empty map preview, once the box is gone.
    def offered_buttons():
        shown = session.window()
        return shown, [c for c in shown["controls"] if c["text"] == "Open Folder\u2026"]

    wait_for("Open Folder button", lambda: offered_buttons()[1], 5)
    window, offered = offered_buttons()
    if [c["rect"] for c in offered] != [[408, 104, 160, 25]] or not offered[0]["visible"]:
        fail("after %s the Open Folder buttons are %r" % (expected_text, offered))
    if window["focus"] != offered[0]["id"]:
        fail("after %s the focus is on control %d, not Open Folder" %
             (expected_text, window["focus"]))
    # Seen: the button is the control at its middle, and the preview under it leaves its
    # face unpainted (the face in the window's colour, the caption in another).
    x, y = window["client"][:2]
    left, top, width, height = offered[0]["rect"]
    if session.probe.ask("at %d %d" % (x + left + width // 2, y + top + height // 2)) != offered[0]["id"]:
        fail("after %s the Open Folder button is not the control at its middle" % expected_text)
    # An empty cell of the preview: its fifth in the top row, past the current first one.
    preview = session.probe.ask("pixel %d %d" % (x + 384 + 4 * 13 + 5, y + 5))
    middle = [session.probe.ask("pixel %d %d" % (x + left + dx, y + top + height // 2))
              for dx in range(4, width - 4)]
    if preview in middle or all(pixel == middle[0] for pixel in middle):
        fail("after %s the Open Folder button is not painted: %s ... %s along its middle" %
             (expected_text, middle[0], middle[-1]))
    session.close(editor)


def test_start_up_errors(session):
    missing = session.folder("missing-file")
    os.remove(os.path.join(missing, "ATTACK.OUT"))
    start_up_error(session, missing,
                   "File not found.\n\n" + windows_path(os.path.join(missing, "ATTACK.OUT")))

    no_lists = session.folder("missing-folder")
    shutil.rmtree(os.path.join(no_lists, "lists"))
    start_up_error(session, no_lists, "Invalid filename.\n\n" +
                   windows_path(os.path.join(no_lists, "lists", "music.lst")))

    read_only = session.folder("read-only")
    data = windows_path(os.path.join(read_only, "ATTACK.OUT"))
    start_up_error(session, read_only, "File access denied.\n\n" + data,
                   lambda: session.probe.ask("readonly 1 " + data),
                   lambda: session.probe.ask("readonly 0 " + data))

    held = session.folder("held")
    data = windows_path(os.path.join(held, "ATTACK.OUT"))
    start_up_error(session, held, re.compile(system_error(32) + re.escape(".\n\n" + data)),
                   lambda: session.probe.ask("hold " + data) or fail("cannot hold the file"),
                   lambda: session.probe.ask("release"))


def test_command_line(session):
    """A path that is neither a folder nor a file is refused with status 2, in the box."""
    editor = session.start([windows_path(os.path.join(session.scratch, "nothing"))])
    box = session.probe.ask("box 30000")
    if box is None or box["caption"] != "Corvane" or "is neither a folder nor a file" not in box["text"]:
        fail("box for a bad argument: %r" % box)
    session.probe.ask("press %d 10000" % box["buttons"][0][0])
    if editor.wait() != 2:
        fail("a bad argument does not end with status 2")


def controls_by_name(window, linux):
    """The Windows window's controls by the object names of the layout's rows."""
    controls = window["controls"]
    ids = [c["id"] for c in controls]
    expected = list(range(FIRST_ID, FIRST_ID + len(linux)))
    # Made in the order of the table: the tab order, each label right before its control.
    if ids != expected:
        fail("the controls' ids in z-order are %s, not the table's rows in order" % ids)
    return {row["name"]: control for row, control in zip(linux, controls)}


def test_layout_and_values(session):
    """Each control stands at its rectangle and shows what the Linux window shows."""
    folder = session.folder("layout")
    linux = json.loads(session.qt("state", session.folder("layout-linux")))
    editor = session.start([windows_path(folder)])
    window = session.window()
    check_window_frame(window)
    controls = controls_by_name(window, linux)
    problems = []
    for row in linux:
        name, control = row["name"], controls[row["name"]]
        linux_rect, rect = row["rect"], control["rect"]
        if control["class"] == "ComboBox":
            # A drop-down list's closed height follows its font on Windows.
            linux_rect, rect = linux_rect[:3], rect[:3]
        elif control["class"] == "Static" and name.startswith("Label"):
            # A label is as wide as its caption in the platform's face.
            linux_rect, rect = linux_rect[:2] + linux_rect[3:], rect[:2] + rect[3:]
        if rect != linux_rect:
            problems.append("%s at %s, the Linux window's at %s" % (name, rect, linux_rect))
        for key in ("text", "checked", "count", "selected", "visible", "enabled"):
            if key in row and control.get(key) != row[key]:
                problems.append("%s %s %r, the Linux window's %r" %
                                (name, key, control.get(key), row[key]))
        if "error" in control["accessible"]:
            problems.append("%s gives no accessible object: %r" % (name, control["accessible"]))
    # The drop-down lists are drawn by the window: each that shows an item has its text in
    # its field (a field in one colour across the text's start, left of the drop-down
    # button, is a list drawn blank).
    x, y = window["client"][:2]
    for row in linux:
        control = controls[row["name"]]
        if control["class"] != "ComboBox" or control.get("selected", -1) < 0:
            continue
        left, top, width, height = control["rect"]
        colours = {tuple(session.probe.ask("pixel %d %d" % (x + left + dx, y + top + height // 2)))
                   for dx in range(4, min(40, width - 20))}
        if len(colours) < 2:
            problems.append("%s shows item %d but draws no text" %
                            (row["name"], control["selected"]))
    if window["focus"] != controls["ComboBox2"]["id"]:
        problems.append("the focus is on control %d, not ComboBox2" % window["focus"])
    # The selected slot's label is yellow, the other in the window's colour.
    for label, colour in (("Label8", [255, 255, 0]), ("Label9", None)):
        left, top, width, height = controls[label]["rect"]
        pixel = session.probe.ask("pixel %d %d" % (x + left + width - 2, y + top + height // 2))
        background = session.probe.ask("pixel %d %d" % (x + 600, y + 130))
        if pixel != (colour or background):
            problems.append("%s is painted %s, expected %s" % (label, pixel, colour or background))
    session.close(editor)
    if problems:
        fail("\n  ".join([""] + problems))


# The roles (oleacc's ROLE_SYSTEM_...) the window gives its lists, arrow buttons and grids.
ACCESSIBLE_ROLES = {"ComboBox": 46, "ListBox": 33, "TntButton": 43, "TinyDrawGrid": 24,
                    "TntStringGrid1": 24}


def accessible(session, name):
    return controls_by_name(session.window(), session.rows())[name]["accessible"]


def test_accessible_names(session):
    """What oleacc gives a screen reader: each control named as the Linux window names it,
    each drop-down list's value its shown text, the scenario list's its selected row, and
    the lists, arrow buttons and grids in their roles; values follow the user's keys, and
    typing into the scenario list searches as the other lists do. The libraries the
    objects are made with are loaded only once a reader asks for one."""
    linux = {row["name"]: row for row in session.rows()}
    editor = session.start([windows_path(session.folder("accessible"))])
    # Not ole32: Wine loads it into every program that shows a window, the one-label
    # window of the benchmark too.
    ole = {"oleaut32.dll", "oleacc.dll"}
    loaded = session.probe.ask("modules %s 30000" % WINDOW_CLASS) or fail("no window")
    if ole & set(loaded):
        fail("shown and asked nothing, the window has loaded %s" % sorted(ole & set(loaded)))
    window = session.window()
    controls = controls_by_name(window, session.rows())
    loaded = session.probe.ask("modules %s 1000" % WINDOW_CLASS)
    if not ole <= set(loaded):
        fail("the screen reader's questions answered, the window has not loaded %s" %
             sorted(ole - set(loaded)))
    problems = []
    for name, control in controls.items():
        got, row = control["accessible"], linux[name]
        if row.get("accessibleName") and got.get("name") != row["accessibleName"]:
            problems.append("%s is named %r, on Linux %r" % (name, got.get("name"),
                                                             row["accessibleName"]))
        if control["class"] == "ComboBox" and got.get("value") != row["accessibleValue"]:
            problems.append("%s has the value %r, on Linux %r" % (name, got.get("value"),
                                                                  row["accessibleValue"]))
        role = next((r for prefix, r in ACCESSIBLE_ROLES.items() if name.startswith(prefix)),
                    None)
        if role is not None and got.get("role") != role:
            problems.append("%s has the role %r, not %d" % (name, got.get("role"), role))
    if controls["ListBox1"]["accessible"].get("value") != "000":
        problems.append("ListBox1's value %r, not its row 000" % controls["ListBox1"]["accessible"])

    # A key changes what the list shows, and its value with it.
    before = controls["ComboBox7"]["accessible"].get("value")
    click(window, controls, "ComboBox7")
    xdotool("key", "Escape", "sleep", 0.2, "key", "Down")
    time.sleep(0.3)
    shown = controls_by_name(session.window(), session.rows())["ComboBox7"]
    if shown["accessible"].get("value") in (None, before) or shown["accessible"]["value"] != shown["text"]:
        problems.append("after a key ComboBox7 shows %r with the value %r (before %r)" %
                        (shown["text"], shown["accessible"].get("value"), before))

    # The scenario list: a prefix of keys in any case, a key after a pause, a repeated key.
    # The system's list box would go to "100", "000" and "101".
    for keys, pause, row in (("1f", 0, "1F0"), ("0", 0.8, "000"), ("11", 0.8, "110")):
        time.sleep(pause)
        run_on_windows(session, "type ListBox1 " + keys, controls, window["client"][:2])
        shown = controls_by_name(session.window(), session.rows())["ListBox1"]
        if shown["selected"] != int(row, 16) or shown["accessible"].get("value") != row:
            problems.append("typing %r into ListBox1 selects row %d, its value %r, not %s" %
                            (keys, shown["selected"], shown["accessible"].get("value"), row))

    # The formation grid's value is the cell clicked.
    run_on_windows(session, "cell 1 3", controls, window["client"][:2])
    value = accessible(session, "TinyDrawGrid").get("value") or ""
    if not value.startswith("row 2, column 4, "):
        problems.append("after a click on its cell (1, 3) the formation grid's value is %r" % value)
    session.probe.ask("close " + WINDOW_CLASS)
    press(session, ask_box(session, "Save the changes", ["Save", "Discard", "Cancel"]), "Discard")
    if not session.probe.ask("gone %s 20000" % WINDOW_CLASS):
        fail("the window did not close")
    editor.wait()
    if problems:
        fail("\n  ".join([""] + problems))


def read_scripts():
    scripts = []
    with open(os.path.join(HERE, "edit_scripts.txt"), encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                name, steps = line.split("\t")
                scripts.append((name, steps))
    return scripts


def xdotool(*arguments):
    subprocess.run(["xdotool"] + [str(a) for a in arguments], check=True)


def run_on_windows(session, steps, controls, origin):
    """The steps as a user does them on the Windows window: X clicks and keys."""
    def click(name, dx=None, dy=None):
        left, top, width, height = controls[name]["rect"]
        xdotool("mousemove", origin[0] + left + (width // 2 if dx is None else dx),
                origin[1] + top + (min(height, 21) // 2 if dy is None else dy), "sleep", 0.05,
                "click", 1)

    for step in steps.split(";"):
        words = step.split()
        verb = words[0]
        if verb == "click":
            click(words[1])
        elif verb == "clicks":
            left, top, width, height = controls[words[1]]["rect"]
            xdotool("mousemove", origin[0] + left + width // 2, origin[1] + top + height // 2,
                    "sleep", 0.05, "click", "--repeat", words[2],
                    "--delay", round(float(words[3]) * 1000), 1)
        elif verb == "cell":
            click("TinyDrawGrid", 16 * int(words[2]) + 8, 16 * int(words[1]) + 8)
        elif verb == "row":
            # Below the list's 2-pixel edge, rows of 13 pixels from the top.
            click("ListBox1", None, 2 + 13 * int(words[1]) + 6)
        elif verb == "choose":
            click(words[1])
            time.sleep(0.3)
            xdotool("key", "Home")
            if int(words[2]) > 0:
                xdotool("key", "--repeat", words[2], "--delay", 5, "Down")
            xdotool("key", "Return")
        elif verb == "type":
            if words[1] == "ListBox1":
                # Focused by a click on the row it has selected, where the list shows it.
                rows = controls_by_name(session.window(), session.rows())[words[1]]
                click(words[1], None, 2 + 13 * (rows["selected"] - rows["top"]) + 6)
            else:
                click(words[1])
                time.sleep(0.3)
                xdotool("key", "Escape")  # the list closed again, and focused
            time.sleep(0.2)
            xdotool("type", "--delay", 60, words[2])
        elif verb == "focus":
            click(words[1])
            time.sleep(0.3)
            xdotool("key", "Escape")
        elif verb == "key":
            # xdotool's names: modifiers in small letters, a letter key small (a capital
            # would add Shift), a named key as it is spelt (Home).
            *modifiers, key = words[1].split("+")
            xdotool("key", "+".join([m.lower() for m in modifiers] +
                                    [key.lower() if len(key) == 1 else key]))
        else:
            fail("unknown step " + step)
        time.sleep(0.3)


def test_edit_scripts(session):
    """Each edit script saves the same bytes from both windows."""
    linux_rows = json.loads(session.qt("state", session.folder("names")))
    problems = []
    for number, (name, steps) in enumerate(read_scripts()):
        linux = session.folder("script%d-linux" % number)
        with open(os.path.join(linux, "ATTACK.OUT"), "rb") as f:
            original = f.read()
        session.qt("script", linux, steps)
        windows = session.folder("script%d-windows" % number)
        editor = session.start([windows_path(windows)])
        window = session.window()
        run_on_windows(session, steps, controls_by_name(window, linux_rows), window["client"][:2])
        box = session.probe.ask("box 0")
        if box is not None:
            problems.append("%s: a box came up: %r" % (name, box))
            session.probe.ask("press %d 5000" % box["buttons"][-1][0])
        session.close(editor)
        saved = {}
        for side, folder in (("Linux", linux), ("Windows", windows)):
            with open(os.path.join(folder, "ATTACK.OUT"), "rb") as f:
                saved[side] = f.read()
        if saved["Linux"] == original:
            problems.append("%s: the Linux window saved nothing new" % name)
        if saved["Windows"] != saved["Linux"]:
            differ = [k for k in range(len(original)) if saved["Windows"][k:k + 1] != saved["Linux"][k:k + 1]]
            problems.append("%s: the files differ at %d bytes, first at %s" %
                            (name, len(differ), differ[:8]))
    if problems:
        fail("\n  ".join([""] + problems))


SCENARIO_REGION = 67896


def scenario_byte(record, offset):
    return SCENARIO_REGION + 24 * record + offset


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def click(window, controls, name):
    left, top, width, height = controls[name]["rect"]
    xdotool("mousemove", window["client"][0] + left + width // 2,
            window["client"][1] + top + min(height, 21) // 2, "sleep", 0.05, "click", 1)
    time.sleep(0.3)


def wait_for(what, check, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.2)
    fail("no " + what + " within %d s" % seconds)


def ask_box(session, expected_start, buttons):
    box = session.probe.ask("box 10000")
    if box is None:
        fail("no box that says %r" % expected_start)
    if box["caption"] != "Corvane" or not box["text"].startswith(expected_start):
        fail("box %r, expected one that says %r" % (box, expected_start))
    if [text for _, text in box["buttons"]] != buttons:
        fail("the box has the buttons %s, not %s" % (box["buttons"], buttons))
    return box


def press(session, box, label):
    button = next(number for number, text in box["buttons"] if text == label)
    if not session.probe.ask("press %d 10000" % button):
        fail("the box did not close on " + label)


def selected(session, name):
    window = session.window()
    return controls_by_name(window, session.rows())[name]["selected"]


def test_close_question(session):
    """Closing with an unsaved edit asks: Cancel keeps the window, Save writes the edit and
    closes, Discard closes and writes nothing. With nothing unsaved it closes at once."""
    flag = scenario_byte(0, 3)
    for answer in ("Save", "Discard"):
        folder, editor, window, controls = session.open_window("close-" + answer)
        data = os.path.join(folder, "ATTACK.OUT")
        original = read_file(data)
        click(window, controls, "CheckBox4")
        session.probe.ask("close " + WINDOW_CLASS)
        question = "Save the changes to ATTACK.OUT before closing?"
        box = ask_box(session, question, ["Save", "Discard", "Cancel"])
        if windows_path(data) not in box["text"]:
            fail("the close question does not name %s: %r" % (windows_path(data), box["text"]))
        press(session, box, "Cancel")
        if session.probe.ask("window %s 2000" % WINDOW_CLASS) is None or read_file(data) != original:
            fail("Cancel did not keep the window and the file as they were")
        session.probe.ask("close " + WINDOW_CLASS)
        press(session, ask_box(session, question, ["Save", "Discard", "Cancel"]), answer)
        if not session.probe.ask("gone %s 10000" % WINDOW_CLASS):
            fail(answer + " did not close the window")
        editor.wait()
        want = bytearray(original)
        if answer == "Save":
            want[flag] ^= 0x10
        if read_file(data) != bytes(want):
            fail("after %s the file is not the sample%s" %
                 (answer, " with the edit" if answer == "Save" else ""))
    # Nothing unsaved, or the edit undone: no question.
    folder, editor, window, controls = session.open_window("close-undone")
    click(window, controls, "CheckBox4")
    xdotool("key", "ctrl+z")
    time.sleep(0.3)
    session.close(editor)


def test_enter_and_escape(session):
    """Only Ctrl+S and the Save button save: Enter in a closed list after an arrow key
    writes nothing, and Escape in the window undoes nothing. In the close question Escape
    answers Cancel."""
    folder, editor, window, controls = session.open_window("enter")
    data = os.path.join(folder, "ATTACK.OUT")
    original = read_file(data)
    click(window, controls, "ComboBox7")
    xdotool("key", "Escape", "sleep", 0.2, "key", "Down", "sleep", 0.2, "key", "Return",
            "sleep", 0.2, "key", "Escape")
    time.sleep(1)
    chosen = controls["ComboBox7"]["selected"] + 1
    if selected(session, "ComboBox7") != chosen:
        fail("Down, Enter and Escape left ComboBox7 on item %d, not %d" %
             (selected(session, "ComboBox7"), chosen))
    if read_file(data) != original:
        fail("Down and Enter in a closed list wrote into the file")
    question = "Save the changes to ATTACK.OUT before closing?"
    session.probe.ask("close " + WINDOW_CLASS)
    ask_box(session, question, ["Save", "Discard", "Cancel"])
    xdotool("key", "Escape")
    wait_for("answer of the close question by Escape",
             lambda: session.probe.ask("box 0") is None, 5)
    if session.probe.ask("window %s 2000" % WINDOW_CLASS) is None:
        fail("Escape in the close question closed the window")
    session.probe.ask("close " + WINDOW_CLASS)
    press(session, ask_box(session, question, ["Save", "Discard", "Cancel"]), "Discard")
    if not session.probe.ask("gone %s 10000" % WINDOW_CLASS):
        fail("Discard did not close the window")
    editor.wait()
    if read_file(data) != original:
        fail("the file changed without a Save")


def test_session_end(session):
    """The session ends (log off, shut down): with nothing unsaved the window lets it end at
    once; with an unsaved edit it asks the close question, Cancel refuses the end and keeps
    the window and the edit, Discard lets it end and the program ends. While a question is
    open the end is refused without another."""
    folder, editor, window, controls = session.open_window("session-end")
    data = os.path.join(folder, "ATTACK.OUT")
    original = read_file(data)
    session.probe.ask("queryend " + WINDOW_CLASS)
    if session.probe.ask("queryanswer 5000") is not True or session.probe.ask("box 0"):
        fail("with nothing unsaved the window did not let the session end at once")
    session.probe.ask("endsession %s 0" % WINDOW_CLASS)  # another program refused
    click(window, controls, "CheckBox4")
    checked = controls["CheckBox4"]["checked"]
    question = "Save the changes to ATTACK.OUT before closing?"
    # The session ends while the close question is open: refused, and asked no second time.
    session.probe.ask("close " + WINDOW_CLASS)
    box = ask_box(session, question, ["Save", "Discard", "Cancel"])
    session.probe.ask("queryend " + WINDOW_CLASS)
    if session.probe.ask("queryanswer 5000") is not False:
        fail("with the close question open the end of the session was not refused at once")
    press(session, box, "Cancel")
    if session.probe.ask("box 500") is not None:
        fail("the end of the session asked a question over the close question")
    session.probe.ask("endsession %s 0" % WINDOW_CLASS)
    session.probe.ask("queryend " + WINDOW_CLASS)
    press(session, ask_box(session, question, ["Save", "Discard", "Cancel"]), "Cancel")
    if session.probe.ask("queryanswer 5000") is not False:
        fail("Cancel did not refuse the end of the session")
    session.probe.ask("endsession %s 0" % WINDOW_CLASS)
    shown = controls_by_name(session.window(2), session.rows())["CheckBox4"]["checked"]
    if shown == checked or read_file(data) != original:
        fail("after Cancel the edit is gone or written (CheckBox4 %d)" % shown)
    session.probe.ask("queryend " + WINDOW_CLASS)
    press(session, ask_box(session, question, ["Save", "Discard", "Cancel"]), "Discard")
    if session.probe.ask("queryanswer 5000") is not True:
        fail("Discard did not let the session end")
    session.probe.ask("endsession %s 1" % WINDOW_CLASS)
    if not session.probe.ask("gone %s 10000" % WINDOW_CLASS):
        fail("the window stayed after the session ended")
    if editor.wait() != 0 or read_file(data) != original:
        fail("the program did not end cleanly, or wrote the discarded edit")


def test_held_behaviours(session):
    """Behaviours the window has and keeps: a value without an item taken in from another
    program shows its placeholder; a key typed right before Tab goes to the list it was
    typed in; the unit list of a squad without a record is disabled; Home in the formation
    grid stays in its row; the map preview shows that it has the focus."""
    folder, editor, window, controls = session.open_window("held-behaviours")
    origin = window["client"][:2]
    session.tool("set", windows_path(folder), "scenario", "0", "map", "200")
    wait_for("the map 200 taken in", lambda: accessible(session, "ComboBox7").get("value") ==
             "C8 (not in list)")
    if selected(session, "ComboBox7") != -1:
        fail("the map without an item is shown as item %d" % selected(session, "ComboBox7"))
    session.tool("set", windows_path(folder), "scenario", "0", "map", "104")
    wait_for("the map 104 taken in", lambda: selected(session, "ComboBox7") == 104)

    # The key the Linux window's list answers "a" with, typed right before Tab.
    linux = session.folder("held-linux")
    session.qt("script", linux, "type ComboBox7 a; click Button9")
    typed = read_file(os.path.join(linux, "ATTACK.OUT"))[scenario_byte(0, 2)]
    click(window, controls, "ComboBox7")
    xdotool("key", "Escape", "sleep", 0.2, "key", "--delay", 30, "a", "Tab")
    time.sleep(0.5)
    window = session.window()
    shown = controls_by_name(window, session.rows())
    if (shown["ComboBox7"]["selected"] != typed or window["focus"] != shown["ComboBox8"]["id"] or
            shown["ComboBox8"]["selected"] != controls["ComboBox8"]["selected"]):
        fail("'a' and Tab: ComboBox7 on item %d (on Linux %d), ComboBox8 on %d (before %d), "
             "the focus on %d" % (shown["ComboBox7"]["selected"], typed,
                                  shown["ComboBox8"]["selected"], controls["ComboBox8"]["selected"],
                                  window["focus"]))

    # Scenario 00C's first squad is 384, which has no record: its unit list is disabled.
    for row, enabled in ((12, False), (0, True)):
        run_on_windows(session, "row %d" % row, controls, origin)
        time.sleep(0.3)
        if controls_by_name(session.window(), session.rows())["ComboBox12"]["enabled"] != enabled:
            fail("on scenario %03X ComboBox12 is not %s" %
                 (row, "enabled" if enabled else "disabled"))

    # Home and End keep the row, with Ctrl they go to the first or last row.
    for steps, cell in (("cell 2 3; key Home", "row 3, column 1, "),
                        ("cell 2 3; key End", "row 3, column 5, "),
                        ("key ctrl+Home", "row 1, column 1, "),
                        ("cell 1 1; key ctrl+End", "row 5, column 5, ")):
        run_on_windows(session, steps, controls, origin)
        value = accessible(session, "TinyDrawGrid").get("value") or ""
        if not value.startswith(cell):
            fail("after %s the formation grid's value is %r, not %r..." % (steps, value, cell))

    # Tab from the last arrow button to the map preview: a focus frame inside its edge.
    left, top, width, height = controls["TntStringGrid1"]["rect"]
    edge = ["pixel %d %d" % (origin[0] + left + dx, origin[1] + top + 2) for dx in range(2, 40)]
    before = [session.probe.ask(pixel) for pixel in edge]
    run_on_windows(session, "click TntButton8", controls, origin)
    xdotool("key", "Tab")
    time.sleep(0.5)
    if session.window()["focus"] != controls["TntStringGrid1"]["id"]:
        fail("Tab from TntButton8 did not focus the map preview")
    if [session.probe.ask(pixel) for pixel in edge] == before:
        fail("the map preview shows no focus")
    session.probe.ask("close " + WINDOW_CLASS)
    press(session, ask_box(session, "Save the changes", ["Save", "Discard", "Cancel"]), "Discard")
    if not session.probe.ask("gone %s 10000" % WINDOW_CLASS):
        fail("the window did not close")
    editor.wait()


def test_outside_change(session):
    """corvane-tables.exe changes the file while the window is open: taken in quietly with
    nothing unsaved; with unsaved edits the window asks, keeps them when told to, and Save
    then asks before overwriting the field that both changed."""
    map_byte, flag = scenario_byte(0, 2), scenario_byte(0, 3)
    folder, editor, window, controls = session.open_window("outside")
    data = os.path.join(folder, "ATTACK.OUT")
    original = read_file(data)
    session.tool("set", windows_path(folder), "scenario", "0", "map", "9")
    wait_for("quiet reload of map 9", lambda: selected(session, "ComboBox7") == 9)
    if session.probe.ask("box 0") is not None:
        fail("a box came up for a change with nothing unsaved")
    # The system may tell of one change more than once: the later notices come first.
    time.sleep(1.5)
    checked = controls["CheckBox4"]["checked"]
    run_on_windows(session, "choose ComboBox7 20; click CheckBox4", controls, window["client"][:2])
    shown = controls_by_name(session.window(), session.rows())
    if shown["ComboBox7"]["selected"] != 20 or shown["CheckBox4"]["checked"] == checked:
        fail("the edits did not take: map item %d, CheckBox4 %d" %
             (shown["ComboBox7"]["selected"], shown["CheckBox4"]["checked"]))
    session.tool("set", windows_path(folder), "scenario", "0", "map", "11")
    box = ask_box(session, "ATTACK.OUT was changed by another program.",
                  ["Reload", "Keep my changes"])
    press(session, box, "Keep my changes")
    if selected(session, "ComboBox7") != 20:
        fail("keeping the changes did not keep the window's map")
    xdotool("key", "ctrl+s")
    box = ask_box(session, "ATTACK.OUT was changed by another program since this window",
                  ["Overwrite", "Cancel"])
    if "Changed there and in this window:" not in box["text"]:
        fail("Save's question does not say what both changed: %r" % box["text"])
    press(session, box, "Overwrite")
    # The write follows the answer: given a moment.
    deadline = time.monotonic() + 10
    while True:
        saved = read_file(data)
        if (saved[map_byte] == 20 and saved[flag] == original[flag] ^ 0x10 or
                time.monotonic() > deadline):
            break
        time.sleep(0.2)
    if saved[map_byte] != 20 or saved[flag] != original[flag] ^ 0x10:
        fail("Overwrite wrote map %d and flag byte %#x, not 20 and %#x" %
             (saved[map_byte], saved[flag], original[flag] ^ 0x10))
    session.close(editor)


def test_save_errors(session):
    """A Save that fails shows the system's error, writes nothing and keeps every edit: once
    the cause is gone, the next Save writes the edit."""
    flag = scenario_byte(0, 3)

    def case(name, text, make, undo):
        folder, editor, window, controls = session.open_window("save-" + name)
        data = os.path.join(folder, "ATTACK.OUT")
        original = read_file(data)
        click(window, controls, "CheckBox4")
        shown = windows_path(data)
        make(folder, shown)
        try:
            xdotool("key", "ctrl+s")
            if isinstance(text, re.Pattern):
                expected = re.compile(text.pattern + re.escape(".\n\n" + shown))
                box = ask_box(session, "", ["OK"])
            else:
                expected = text + ".\n\n" + shown
                box = ask_box(session, expected, ["OK"])
            if not says(box["text"], expected):
                fail("Save's error box says %r" % box["text"])
            press(session, box, "OK")
        finally:
            undo(folder, shown)
        if read_file(data) != original:
            fail("the failed Save (%s) wrote into the file" % name)
        xdotool("key", "ctrl+s")
        want = bytearray(original)
        want[flag] ^= 0x10
        deadline = time.monotonic() + 10
        while read_file(data) != bytes(want) and time.monotonic() < deadline:
            time.sleep(0.2)
        if session.probe.ask("box 0") is not None:
            fail("the second Save (%s) failed as well" % name)
        if read_file(data) != bytes(want):
            fail("the second Save (%s) did not write the kept edit" % name)
        session.close(editor)

    def remove(folder, _):
        os.rename(os.path.join(folder, "ATTACK.OUT"), os.path.join(folder, "ATTACK.KEEP"))

    def put_back(folder, _):
        os.rename(os.path.join(folder, "ATTACK.KEEP"), os.path.join(folder, "ATTACK.OUT"))

    def move_folder(folder, _):
        os.rename(folder, folder + "-moved")

    def move_back(folder, _):
        os.rename(folder + "-moved", folder)

    case("missing-file", "File not found", remove, put_back)
    case("missing-folder", "Invalid filename", move_folder, move_back)
    case("read-only", "File access denied",
         lambda _, shown: session.probe.ask("readonly 1 " + shown),
         lambda _, shown: session.probe.ask("readonly 0 " + shown))
    case("held", re.compile(system_error(32)),
         lambda _, shown: session.probe.ask("hold " + shown) or fail("cannot hold the file"),
         lambda _, shown: session.probe.ask("release"))


BACKUP_NAME = re.compile(r"ATTACK\.OUT\.[0-9]{8}-[0-9]{6}(-[1-9][0-9]*)?\.bak")


def backups(folder):
    return sorted(n for n in os.listdir(folder) if BACKUP_NAME.fullmatch(n))


def test_backup(session):
    """The first Save copies ATTACK.OUT as it stood beside it, the second makes no copy;
    started with --no-backup the window makes none."""
    flag = scenario_byte(0, 3)
    for arguments in ([], ["--no-backup"]):
        folder = session.folder("backup" + "".join(arguments))
        data = os.path.join(folder, "ATTACK.OUT")
        original = read_file(data)
        editor = session.start(arguments + [windows_path(folder)])
        window = session.window()
        controls = controls_by_name(window, session.rows())
        saved = original
        for _ in range(2):
            click(window, controls, "CheckBox4")
            xdotool("key", "ctrl+s")
            want = bytearray(saved)
            want[flag] ^= 0x10
            wait_for("Save", lambda: read_file(data) == bytes(want))
            saved = bytes(want)
            made = backups(folder)
            if arguments:
                if made:
                    fail("--no-backup made %s" % made)
            elif len(made) != 1 or read_file(os.path.join(folder, made[0])) != original:
                fail("the first Save left the backups %s, not one copy of the file before it"
                     % made)
        session.close(editor)
        leftover = [n for n in os.listdir(folder) if n.endswith(".tmp")]
        if leftover:
            fail("the backup left %s" % leftover)


FIND_BOX = "FindBox"
FIND_VALUE, FIND_MATCHES = 11, 12  # the Find box's value list and match list


def linux_tool_json(session, *arguments):
    """What the Linux tool of the same source prints with --json."""
    tool = os.path.join(os.path.dirname(session.makesample), "..", "tool", "corvane-tables")
    done = subprocess.run([tool] + list(arguments) + ["--json"], capture_output=True,
                          check=True, timeout=60)
    return json.loads(done.stdout)


def squad_record(session, folder, record):
    squads = linux_tool_json(session, "dump", folder, "--scenarios", "0-0",
                             "--squads", "%d-%d" % (record, record))["squads"]
    return squads[0]


def focus_list(window, controls, name):
    """A drop-down list opened by a click and closed by Escape, which leaves it the focus."""
    click(window, controls, name)
    xdotool("key", "Escape")
    time.sleep(0.3)


def key(name):
    xdotool("key", name)
    time.sleep(0.4)


def test_copy_and_paste(session):
    """Ctrl+C in the squad editor copies the shown squad; Ctrl+V on another squad writes its
    values there, as one step that one Ctrl+Z takes back; Save writes them."""
    folder, editor, window, controls = session.open_window("paste")
    data = os.path.join(folder, "ATTACK.OUT")
    source, target = squad_record(session, folder, 5), squad_record(session, folder, 0x48)
    if {k: v for k, v in source.items() if k != "record"} == \
            {k: v for k, v in target.items() if k != "record"}:
        fail("the sample's squads 005 and 048 are alike: the test would show nothing")
    choose = lambda name, item: run_on_windows(session, "choose %s %d" % (name, item),
                                               controls, window["client"][:2])
    choose("ComboBox8", 5)
    focus_list(window, controls, "ComboBox12")
    key("ctrl+c")
    # The clipboard holds the squad as the tool's dump --json prints that record alone, with
    # Windows line ends, and the Linux tool's import takes it.
    copied = session.probe.ask("clipboard") or fail("Ctrl+C put no text on the clipboard")
    if json.loads(copied) != {"scenarios": [], "squads": [source]} or "\n" in copied.replace("\r\n", ""):
        fail("the clipboard holds %r, not squad 005 as dump --json prints it" % copied)
    other = session.folder("paste-import")
    tool = os.path.join(os.path.dirname(session.makesample), "..", "tool", "corvane-tables")
    subprocess.run([tool, "import", other, "-"], input=copied.encode(), check=True,
                   capture_output=True, timeout=60)
    choose("ComboBox8", 0x48)
    focus_list(window, controls, "ComboBox12")
    key("ctrl+v")
    if session.probe.ask("box 0") is not None:
        fail("the paste showed a box: %r" % session.probe.ask("box 0"))
    before = read_file(data)
    key("ctrl+s")
    wait_for("Save", lambda: read_file(data) != before)
    pasted = squad_record(session, folder, 0x48)
    if {k: v for k, v in pasted.items() if k != "record"} != \
            {k: v for k, v in source.items() if k != "record"}:
        fail("squad 048 after the paste %r, not squad 005's values %r" % (pasted, source))
    first_squad = linux_tool_json(session, "dump", folder, "--scenarios", "0-0",
                                  "--squads", "0-0")["scenarios"][0]["first_squad"]
    if first_squad != 0x48:
        fail("scenario 000 names squad %d after the paste, not 048" % first_squad)
    saved = read_file(data)
    key("ctrl+z")
    key("ctrl+s")
    wait_for("Save after Ctrl+Z", lambda: read_file(data) != saved)
    if squad_record(session, folder, 0x48) != target:
        fail("one Ctrl+Z left squad 048 as %r, not as before the paste %r"
             % (squad_record(session, folder, 0x48), target))
    scenario = linux_tool_json(session, "dump", folder, "--scenarios", "0-0",
                               "--squads", "0-0")["scenarios"][0]
    if scenario["first_squad"] != 0x48:
        fail("one Ctrl+Z took back more than the paste: scenario 000 names squad %d"
             % scenario["first_squad"])
    session.close(editor)


def test_paste_from_elsewhere(session):
    """A record as the Linux window copies it and the tool prints it (Unix line ends) pastes
    onto the shown squad; a text of two records is refused with the message that says so,
    and nothing changes."""
    folder, editor, window, controls = session.open_window("pasted")
    data = os.path.join(folder, "ATTACK.OUT")
    dumped = linux_tool_json(session, "dump", folder, "--scenarios", "0-0", "--squads", "5-6")
    shown = dumped["scenarios"][0]["first_squad"]
    before = squad_record(session, folder, shown)
    two = json.dumps({"scenarios": [], "squads": dumped["squads"]}, indent=2)
    if not session.probe.ask("putclipboard " + json.dumps(two, ensure_ascii=True)):
        fail("the clipboard could not be set")
    focus_list(window, controls, "ComboBox12")
    key("ctrl+v")
    box = ask_box(session, "The clipboard holds 2", ["OK"])
    press(session, box, "OK")
    one = json.dumps({"scenarios": [], "squads": dumped["squads"][:1]}, indent=2)
    session.probe.ask("putclipboard " + json.dumps(one, ensure_ascii=True))
    focus_list(window, controls, "ComboBox12")
    key("ctrl+v")
    if session.probe.ask("box 0") is not None:
        fail("the paste of one squad showed a box: %r" % session.probe.ask("box 0"))
    original = read_file(data)
    key("ctrl+s")
    wait_for("Save", lambda: read_file(data) != original)
    pasted = squad_record(session, folder, shown)
    if {k: v for k, v in pasted.items() if k != "record"} != \
            {k: v for k, v in dumped["squads"][0].items() if k != "record"} or pasted == before:
        fail("squad %03X after the paste %r, not squad 005's values" % (shown, pasted))
    session.close(editor)


def usage_text(squad, others):
    """What a slot label says of its squad, for no other scenario or one."""
    if not others:
        return "Squad %03X is used by this scenario only." % squad
    if len(others) == 1:
        return "Squad %03X is also used by scenario %03X." % (squad, others[0])
    fail("squad %03X is used by %d other scenarios; the test expects at most one"
         % (squad, len(others)))


def test_squad_usage(session):
    """The first slot label's tooltip and accessible description tell which other scenarios
    use its squad, and follow a change of the squad number before any Save."""
    folder, editor, window, controls = session.open_window("usage")
    label = controls["Label8"]
    left, top, width, height = label["rect"]
    origin = window["client"][:2]

    def users(squad):
        found = linux_tool_json(session, "used-by", folder, str(squad))["scenarios"]
        return [r["record"] for r in found if r["record"] != 0 and r["record"] < 500]

    def check(squad):
        expected = usage_text(squad, users(squad))
        described = controls_by_name(session.window(), session.rows())["Label8"]["accessible"]
        if described.get("name") != "1st Squad" or \
                described.get("description") != "selected. " + expected:
            fail("the slot label reads %r, not named 1st Squad and described %r"
                 % (described, "selected. " + expected))
        # The pointer rests on the label until its tooltip shows.
        xdotool("mousemove", origin[0] + 300, origin[1] + 5, "sleep", 0.3, "mousemove",
                origin[0] + left + width // 2, origin[1] + top + height // 2)
        tip = session.probe.ask("tip 5000")
        if tip != expected:
            fail("the slot label's tooltip %r, not %r" % (tip, expected))

    squad = linux_tool_json(session, "dump", folder, "--scenarios", "0-0",
                            "--squads", "0-0")["scenarios"][0]["first_squad"]
    check(squad)
    run_on_windows(session, "choose ComboBox8 5", controls, origin)
    check(5)
    key("ctrl+s")
    session.close(editor)


def test_slot_menu(session):
    """A slot label's menu, by a right click or by Shift+F10 with the focus in the squad
    editor, opens the Find box on "Either squad" with the slot's squad: its matches are the
    scenarios that name the squad in either slot."""
    folder, editor, window, controls = session.open_window("slotmenu")
    origin = window["client"][:2]
    run_on_windows(session, "choose ComboBox8 5", controls, origin)
    users = [r["record"] for r in linux_tool_json(session, "used-by", folder, "5")["scenarios"]
             if 0 < r["record"] < 500]
    expected = [0] + users
    left, top, width, height = controls["Label8"]["rect"]
    row_of = {r["name"]: k for k, r in enumerate(session.rows())}
    for how in ("a right click", "Shift+F10"):
        if how == "a right click":
            xdotool("mousemove", origin[0] + left + width // 2, origin[1] + top + height // 2,
                    "sleep", 0.1, "click", 3)
        else:
            focus_list(window, controls, "ComboBox12")
        focus_before = session.window()["focus"]
        if how == "Shift+F10":
            key("shift+F10")
        time.sleep(0.5)
        key("Down")
        key("Return")
        box = session.probe.ask("window %s 5000" % FIND_BOX)
        if box is None:
            fail("the slot menu by %s opened no Find box" % how)
        lists = {c["id"]: c for c in box["controls"]}
        if lists[10]["accessible"].get("value") != "Either squad" or \
                lists[FIND_VALUE]["selected"] != 5 or box["focus"] != FIND_MATCHES:
            fail("the slot menu by %s opened the box on %r, value item %d, focus %d"
                 % (how, lists[10]["accessible"].get("value"), lists[FIND_VALUE]["selected"],
                    box["focus"]))
        rows = session.probe.ask("rows %s %d" % (FIND_BOX, FIND_MATCHES))
        if [int(row.split()[0], 16) for row in rows] != expected:
            fail("the matches of squad 005 are %r, not the scenarios %s" % (rows, expected))
        if how == "a right click":
            # The value list searches typed keys as the window's lists do: 048 is squad 048.
            key("shift+Tab")
            xdotool("type", "--delay", 60, "048")
            time.sleep(0.5)
            typed = next(c for c in session.probe.ask("window %s 1000" % FIND_BOX)["controls"]
                         if c["id"] == FIND_VALUE)
            users_48 = [r["record"] for r in
                        linux_tool_json(session, "used-by", folder, "0x48")["scenarios"]
                        if r["record"] < 500]
            rows = session.probe.ask("rows %s %d" % (FIND_BOX, FIND_MATCHES))
            if typed["selected"] != 0x48 or [int(r.split()[0], 16) for r in rows] != users_48:
                fail("048 typed in the value list chose item %d, matches %r, not squad 048's %s"
                     % (typed["selected"], rows, users_48))
        key("Escape")
        if session.probe.ask("window %s 0" % FIND_BOX) is not None:
            fail("Escape left the Find box open")
        wait_for("the focus back on %d after Escape" % focus_before,
                 lambda: session.window()["focus"] == focus_before, 3)
        if how == "Shift+F10" and focus_before != FIRST_ID + row_of["ComboBox12"]:
            fail("the unit list had not the focus before Shift+F10")
    data = os.path.join(folder, "ATTACK.OUT")
    before = read_file(data)
    key("ctrl+s")
    wait_for("Save", lambda: read_file(data) != before)
    session.close(editor)


def test_find(session):
    """Ctrl+F opens the Find box on the map field; map 17 lists exactly the scenarios of the
    scenario list with map 17, a row chosen shows its scenario, F3 and Shift+F3 walk the
    matches round, and Escape closes the box."""
    folder, editor, window, controls = session.open_window("find")
    found = [r for r in linux_tool_json(session, "find", folder, "map=17")["scenarios"]
             if r["record"] < 500]
    expected = [r["record"] for r in found]
    if len(expected) < 2:
        fail("the sample has %d scenarios with map 17: too few to walk" % len(expected))
    if session.probe.ask("window %s 0" % FIND_BOX) is not None:
        fail("a Find box before Ctrl+F")
    focus_before = session.window()["focus"]
    key("ctrl+f")
    box = session.probe.ask("window %s 5000" % FIND_BOX)
    if box is None:
        fail("Ctrl+F opened no Find box")
    names = [c["accessible"].get("name") for c in box["controls"] if c["class"] != "Static"]
    if names != ["Field", "Value", "Scenarios"]:
        fail("the Find box's lists are named %s" % names)
    # Tab goes round the box's three lists, from the field list it opens on.
    focused = [box["focus"]]
    for _ in range(3):
        key("Tab")
        focused.append(session.probe.ask("window %s 1000" % FIND_BOX)["focus"])
    if focused != [10, FIND_VALUE, FIND_MATCHES, 10]:
        fail("Tab in the Find box went to the controls %s" % focused)
    # From the field list to the value list by Tab, then map 17 by the arrow keys.
    key("Tab")
    key("Home")
    xdotool("key", "--repeat", 17, "--delay", 20, "Down")
    time.sleep(0.5)
    rows = session.probe.ask("rows %s %d" % (FIND_BOX, FIND_MATCHES))
    if rows != ["%03X  %s" % (r["record"], r["map_name"]) for r in found]:
        fail("the matches of map 17 are %r, not the scenarios %s" % (rows, expected))
    walked = []
    for _ in range(len(expected) + 1):
        key("F3")
        walked.append(selected(session, "ListBox1"))
    if walked != expected + expected[:1]:
        fail("F3 walked %s, not %s and round" % (walked, expected))
    key("shift+F3")
    if selected(session, "ListBox1") != expected[-1]:
        fail("Shift+F3 from the first match showed %d, not the last %d"
             % (selected(session, "ListBox1"), expected[-1]))
    # A click on the second row of the matches shows that scenario.
    box = session.probe.ask("window %s 5000" % FIND_BOX)
    matches = next(c for c in box["controls"] if c["id"] == FIND_MATCHES)
    left, top, width, height = matches["rect"]
    xdotool("mousemove", box["client"][0] + left + width // 2, box["client"][1] + top + 2 + 13 + 6,
            "sleep", 0.05, "click", 1)
    time.sleep(0.5)
    if selected(session, "ListBox1") != expected[1]:
        fail("a click on the match %r showed scenario %d" % (rows[1], selected(session, "ListBox1")))
    key("Escape")
    if session.probe.ask("window %s 0" % FIND_BOX) is not None:
        fail("Escape left the Find box open")
    # The keyboard is back in the window, on the control it was on before Ctrl+F.
    wait_for("focus on %d as before Ctrl+F after Escape" % focus_before,
             lambda: session.window()["focus"] == focus_before, 3)
    session.close(editor)


def shown_state(session):
    """Every control of the window as winprobe reads it, with the digest of what it paints
    on the screen, and the control with the focus. The pointer rests on the window where
    there is no control, so none is drawn under it and the keys still go to the window."""
    window = session.window()
    x, y = window["client"][:2]
    xdotool("mousemove", x + 600, y + 130)
    time.sleep(0.5)
    window = session.window()
    controls = []
    for control in window["controls"]:
        left, top, width, height = control["rect"]
        painted = session.probe.ask("pixels %d %d %d %d" % (x + left, y + top, width, height))
        controls.append(dict(control, painted=painted if control["visible"] else None))
    return {"focus": window["focus"], "controls": controls}


def state_differences(got, want, names):
    if got["focus"] != want["focus"]:
        yield "the focus on control %d, not %d" % (got["focus"], want["focus"])
    got_ids = [c["id"] for c in got["controls"]]
    want_ids = [c["id"] for c in want["controls"]]
    if got_ids != want_ids:
        yield "the controls %s, not %s" % (got_ids, want_ids)
        return
    for shown, wanted in zip(got["controls"], want["controls"]):
        name = names.get(shown["id"], shown["text"])
        for key in sorted(set(shown) | set(wanted)):
            if shown.get(key) != wanted.get(key):
                yield "%s %s %r, not %r" % (name, key, shown.get(key), wanted.get(key))


def test_failed_open_folder(session):
    """After Open Folder on a folder without its lists every control shows, and paints, what
    it shows when the window's first start on that folder failed: nothing of the folder
    shown before stays."""
    folder, editor, window, controls = session.open_window("open-good")
    broken = session.folder("open-no-lists")
    shutil.rmtree(os.path.join(broken, "lists"))
    error = "Invalid filename.\n\n" + windows_path(os.path.join(broken, "lists", "music.lst"))
    # Another scenario, the second slot, a formation cell and a check box, saved.
    run_on_windows(session, "row 6; click Label9; cell 2 3; click CheckBox4; key ctrl+s",
                   controls, window["client"][:2])
    before = shown_state(session)
    xdotool("key", "ctrl+o")
    if not session.probe.ask("folder 10000 " + windows_path(broken)):
        fail("the folder dialog did not take the folder")
    press(session, ask_box(session, error, ["OK"]), "OK")
    after = shown_state(session)
    session.close(editor)

    editor = session.start([windows_path(broken)])
    press(session, ask_box(session, error, ["OK"]), "OK")
    wait_for("Open Folder button", lambda: any(
        c["text"] == "Open Folder\u2026" for c in session.window()["controls"]), 5)
    started = shown_state(session)
    # As in the Linux window, the map preview of a window that has not started has its
    # first cell current, painted unlike the empty cell beside it.
    window = session.window()
    left, top = [a + b for a, b in zip(window["client"][:2], controls["TntStringGrid1"]["rect"])]
    first, second = (session.probe.ask("pixel %d %d" % (left + dx, top + 6)) for dx in (6, 19))
    session.close(editor)
    if first == second:
        fail("the failed start's map preview paints its first cell as the second: %s" % first)
    names = {FIRST_ID + k: row["name"] for k, row in enumerate(session.rows())}
    if not list(state_differences(before, started, names)):
        fail("the window on the good folder looks as the failed start does")
    problems = list(state_differences(after, started, names))
    if problems:
        fail("after the failed Open Folder, unlike a failed start:" +
             "\n  ".join([""] + problems))


def set_dpi(session, dpi):
    """The screen's DPI as Wine reports it to programs started after this."""
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(dpi), "/f"], env=session.env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def test_scaled_150(session):
    """At 150 percent (144 DPI) the window scales its layout itself: the client area and
    every control's rectangle are the layout's times 1.5."""
    def scaled(value):
        return (value * 144 + 48) // 96  # as MulDiv rounds

    rows = session.rows()
    set_dpi(session, 144)
    try:
        folder = session.folder("dpi")
        editor = session.start([windows_path(folder)])
        window = session.window()
        problems = []
        if window["client"][2:] != [scaled(741), scaled(248)]:
            problems.append("client area %s at 144 DPI" % window["client"][2:])
        for row, control in zip(rows, window["controls"]):
            left, top, width, height = row["rect"]
            want = [scaled(left), scaled(top), scaled(left + width) - scaled(left),
                    scaled(top + height) - scaled(top)]
            rect = control["rect"]
            if control["class"] == "ComboBox":
                want, rect = want[:3], rect[:3]
            elif control["class"] == "Static" and row["name"].startswith("Label"):
                want, rect = want[:2], rect[:2]
            if rect != want:
                problems.append("%s at %s, not %s" % (row["name"], rect, want))
        session.close(editor)
        if problems:
            fail("\n  ".join([""] + problems))
    finally:
        set_dpi(session, 96)


def test_code_page_names(session):
    """A map name that is not UTF-8 is read in the system's code page (Windows-1252 under
    this Wine), with a byte it leaves undefined as U+FFFD, and a name ending in CR LF shows
    on one row, its control bytes as their control pictures."""
    folder = session.folder("code-page")
    data = read_file(os.path.join(folder, "ATTACK.OUT"))
    lists = os.path.join(folder, "lists", "maps.lst")
    names = read_file(lists).split(b"\0")
    shown = data[scenario_byte(0, 2)]
    names[shown] = b"Quay\x92s \x93Gate\x94 \x81\r\n"
    with open(lists, "wb") as out:
        out.write(b"\0".join(names))
    editor = session.start([windows_path(folder)])
    window = session.window()
    controls = controls_by_name(window, session.rows())
    value = controls["ComboBox7"]["accessible"].get("value")
    expected = "Quay\u2019s \u201cGate\u201d \ufffd\u240d\u240a"
    session.close(editor)
    if controls["ComboBox7"]["selected"] != shown or value != expected:
        fail("ComboBox7 shows item %d as %r, not item %d as %r" %
             (controls["ComboBox7"]["selected"], value, shown, expected))


TESTS = [test_opens_on_sample, test_layout_and_values, test_accessible_names,
         test_close_question, test_enter_and_escape, test_session_end, test_held_behaviours,
         test_outside_change, test_code_page_names,
         test_save_errors, test_backup, test_start_up_errors, test_failed_open_folder, test_command_line,
         test_edit_scripts, test_copy_and_paste, test_paste_from_elsewhere, test_squad_usage,
         test_find,
         test_slot_menu,
         test_scaled_150]


def main():
    linux_build, windows_build, zip_path = (os.path.abspath(a) for a in sys.argv[1:4])
    if not os.environ.get("DISPLAY"):
        print("FAIL: no X server (run under xvfb-run)")
        sys.exit(1)
    scratch = tempfile.mkdtemp(prefix="corvane-window-")
    env = dict(os.environ, WINEPREFIX=os.path.join(scratch, "prefix"), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=", WINEARCH="win64")
    probe = None
    try:
        alone = os.path.join(scratch, "alone")
        os.makedirs(alone)
        with zipfile.ZipFile(zip_path) as archive:
            member = next(n for n in archive.namelist() if n.endswith("/Corvane.exe")
                          or n == "Corvane.exe")
            with open(os.path.join(alone, "Corvane.exe"), "wb") as out:
                out.write(archive.read(member))
            os.makedirs(os.path.join(scratch, "tool"))
            tool = next(n for n in archive.namelist() if n.endswith("corvane-tables.exe"))
            with open(os.path.join(scratch, "tool", "corvane-tables.exe"), "wb") as out:
                out.write(archive.read(tool))
        subprocess.run(["wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300)
        probe = Probe(env, os.path.join(windows_build, "winprobe.exe"))
        session = Session(scratch, env, os.path.join(alone, "Corvane.exe"), probe, linux_build)
        failures = []
        # CORVANE_WINDOW_TESTS: names of the tests to run, apart by commas (default: all).
        chosen = os.environ.get("CORVANE_WINDOW_TESTS")
        for test in [t for t in TESTS if not chosen or t.__name__ in chosen.split(",")]:
            started = time.monotonic()
            try:
                test(session)
                print("ok   %s (%.1f s)" % (test.__name__, time.monotonic() - started))
            except AssertionError as error:
                failures.append(test.__name__)
                print("FAIL %s: %s" % (test.__name__, error))
                # Leave no window or box of the failed test behind for the next one.
                subprocess.run(["wineserver", "-k"], env=env)
                probe.close()
                probe = Probe(env, os.path.join(windows_build, "winprobe.exe"))
                session.probe = probe
        if failures:
            sys.exit(1)
    finally:
        if probe:
            probe.close()
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
