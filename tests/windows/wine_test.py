#!/usr/bin/env python3
"""The Windows build of corvane-tables under Wine, against the Linux build of the same source.

    wine_test.py LINUX_TOOL WINDOWS_BUILD ZIP

LINUX_TOOL is the Linux corvane-tables, WINDOWS_BUILD the cross build folder (it holds
winrunner.exe), ZIP the Windows ZIP. The ZIP's .exe is copied alone into an empty folder
and run from there. Every command runs twice on identical copies of the same files: once
with the Linux tool, once with the .exe in one Wine session (winrunner.exe); standard
output, standard error and exit status must be the same bytes, and so must every file
afterwards. Then the failures only Windows has, each with the message it must give.
Wine runs in its own prefix in a scratch folder, with no display and its messages off.
"""

import fcntl
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zipfile

NON_ASCII = "Données à jour"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def make_fixtures(folder, linux_tool, sample):
    """The files every command works on, the same bytes in both trees."""
    os.makedirs(folder)
    rng = random.Random(17)
    shutil.copytree(sample, os.path.join(folder, "game"))
    for copy in ("mod", "copy1", "copy2", "copy3", "copy4", "copy5", "copy6", "copy7", "ro",
                 "held", NON_ASCII):
        shutil.copytree(sample, os.path.join(folder, copy))
    # Random tables, and random name lists with bytes above 127 in the names.
    for name in ("r1", "r2"):
        os.makedirs(os.path.join(folder, name, "lists"))
        with open(os.path.join(folder, name, "ATTACK.OUT"), "wb") as out:
            out.write(rng.randbytes(84240 + rng.randrange(4000)))
        for lst in ("music.lst", "entd.lst", "maps.lst"):
            with open(os.path.join(folder, name, "lists", lst), "wb") as out:
                out.write(rng.randbytes(3000))
    os.makedirs(os.path.join(folder, "short"))
    with open(os.path.join(folder, "short", "ATTACK.OUT"), "wb") as out:
        out.write(rng.randbytes(50000))
    # A modded copy and the patch between it and the sample, with \n and with \r\n.
    mod = os.path.join(folder, "mod")
    for args in (["scenario", "5", "map", "17"], ["scenario", "480", "entd", "300"],
                 ["squad", "3", "formation", "1000001000001000001000001"],
                 ["squad", "700", "facing", "9"]):
        subprocess.run([linux_tool, "set", mod] + args, check=True)
    patch = subprocess.run([linux_tool, "diff", os.path.join(folder, "game"), mod, "--json"],
                           capture_output=True).stdout
    with open(os.path.join(folder, "patch.json"), "wb") as out:
        out.write(patch)
    with open(os.path.join(folder, "patch-crlf.json"), "wb") as out:
        out.write(patch.replace(b"\n", b"\r\n"))
    with open(os.path.join(folder, "broken.json"), "wb") as out:
        out.write(b'[{"table": "scenario",\r\n')
    # The modded scenarios as a sheet, as written and as a spreadsheet on Windows saves it.
    sheet = subprocess.run([linux_tool, "dump", mod, "--csv", "scenarios"],
                           capture_output=True, check=True).stdout
    with open(os.path.join(folder, "scenarios.csv"), "wb") as out:
        out.write(sheet)
    with open(os.path.join(folder, "scenarios-crlf.csv"), "wb") as out:
        out.write(sheet.replace(b"\n", b"\r\n"))
    # The modded tables as a JSON dump, with the \r\n line ends an editor on Windows saves.
    records = subprocess.run([linux_tool, "dump", mod, "--json"],
                             capture_output=True, check=True).stdout
    with open(os.path.join(folder, "tables-crlf.json"), "wb") as out:
        out.write(records.replace(b"\n", b"\r\n"))
    os.makedirs(os.path.join(folder, "nolists"))
    shutil.copy(os.path.join(sample, "ATTACK.OUT"), os.path.join(folder, "nolists"))


def compared_commands():
    """Commands whose output, status and effect must be the same on both systems."""
    commands = [
        [], ["--help"], ["--version"], ["frobnicate"],
        ["dump", "--help"], ["set", "--help"], ["apply", "--help"],
        ["dump", "game"], ["dump", "game", "--json"], ["dump", "game/ATTACK.OUT", "--json"],
        ["dump", "game", "--csv", "scenarios"], ["dump", "game", "--csv=squads"],
        ["dump", "game", "--scenarios", "3-9", "--squads", "0"],
        ["dump", "game", "--scenarios", "9-3"],
        ["dump", "r1"], ["dump", "r1", "--json"], ["dump", "r2", "--csv", "squads"],
        ["dump", "short/"], ["dump", "nothing/"],
        ["get", "game", "scenario", "5", "map"], ["get", "r1", "squad", "3", "formation"],
        ["get", "game", "scenario", "681", "map"], ["get", "game", "squad", "1", "colour"],
        ["set", "game", "scenario", "7", "map", "3"], ["get", "game", "scenario", "7", "map"],
        ["set", "r1", "squad", "10", "rotation", "15"],
        ["set", "r1", "squad", "11", "rotation", "16"],
        ["set", "short/", "scenario", "0", "map", "1"],
        ["diff", "game", "mod"], ["diff", "game", "mod", "--json"], ["diff", "r1", "r2"],
        ["diff", "mod", "mod"], ["diff", "game", "nothing/"],
        ["apply", "copy1/", "patch.json"], ["apply", "copy2/", "patch-crlf.json"],
        ["apply", "copy1/", "patch.json"], ["apply", "copy1/", "broken.json"],
        ["apply", "copy1/", "missing.json"], ["apply", "copy1/", "game/lists"],
        ["diff", "copy1", "mod"],
        ["dump", NON_ASCII, "--json"], ["set", NON_ASCII + "/", "scenario", "1", "map", "2"],
        ["get", NON_ASCII + "/ATTACK.OUT", "scenario", "1", "map"],
        ["diff", NON_ASCII + "/", "game/"],
        ["set", "game", "scenario", "0x10", "event_script", "0x124"],
        ["get", "game", "scenario", "16", "event_script"],
        ["import", "copy5/", "scenarios.csv", "--dry-run"],
        ["import", "copy5/", "scenarios-crlf.csv"], ["diff", "copy5", "mod"],
        ["import", "copy5/", "patch.json"], ["import", "copy5/", "game/lists"],
        ["import", "copy7/", "tables-crlf.json", "--dry-run"],
        ["import", "copy7/", "tables-crlf.json"], ["diff", "copy7", "mod"],
        ["find", "game", "map=2"], ["find", "r1", "weather=3", "day_time=0x1"],
        ["find", "game", "mapp=1"], ["used-by", "r1", "5"], ["used-by", "game", "0x2F1"],
    ]
    # A few hundred random fields of the random file, read and written.
    rng = random.Random(4)
    for _ in range(40):
        table, record = rng.choice([("scenario", 681), ("squad", 768)])
        field = rng.choice(["map", "weather", "entd", "first_squad", "preserved_17"]
                           if table == "scenario" else ["x", "y", "units", "facing", "preserved_9"])
        number = str(rng.randrange(record))
        commands.append(["get", "r2", table, number, field])
        commands.append(["set", "r2", table, number, field, str(rng.randrange(16))])
    commands.append(["dump", "r2", "--json"])
    lines = [("c%03d" % k, [], args) for k, args in enumerate(commands)]
    # A patch with \r\n line ends on standard input, read as it is.
    return lines + [("stdin", ["@stdin=patch-crlf.json"], ["apply", "copy3/", "-"]),
                    ("stdin-sheet", ["@stdin=scenarios-crlf.csv"], ["import", "copy6/", "-"])]


# Failures Windows reports by its own means: (name, directives, arguments, exit status,
# standard error). The same command on Linux keeps the trees the same.
WINDOWS_CASES = [
    ("missing-file", [], ["get", "game/NOPE.OUT", "scenario", "0", "map"], "3",
     b"corvane-tables: game/NOPE.OUT: File not found.\n"),
    ("missing-folder", [], ["get", "nothing/ATTACK.OUT", "scenario", "0", "map"], "3",
     b"corvane-tables: nothing/ATTACK.OUT: Invalid filename.\n"),
    ("read-only-set", ["@readonly=ro/ATTACK.OUT"], ["set", "ro/", "scenario", "0", "map", "9"],
     "3", b"corvane-tables: ro/ATTACK.OUT: File access denied.\n"),
    ("read-only-apply", ["@readonly=ro/ATTACK.OUT"], ["apply", "ro/", "patch.json"],
     "3", b"corvane-tables: ro/ATTACK.OUT: File access denied.\n"),
    ("read-only-dump", ["@readonly=ro/ATTACK.OUT"], ["dump", "ro", "--json"], "0", b""),
    ("held-get", ["@hold=held/ATTACK.OUT"], ["get", "held/", "scenario", "0", "map"], "3",
     b"corvane-tables: held/ATTACK.OUT: I/O error 32.\n"),
    ("held-set", ["@hold=held/ATTACK.OUT"], ["set", "held/", "scenario", "0", "map", "9"], "3",
     b"corvane-tables: held/ATTACK.OUT: I/O error 32.\n"),
    # Another writer holds the write lock: a writer waits for its turn, then gives up having
    # written nothing; a reader is not stopped.
    ("locked-set", ["@lock=held/ATTACK.OUT"], ["set", "held/", "scenario", "0", "map", "9"],
     "4", b"corvane-tables: held/ATTACK.OUT: File is being written by another program.\n"
     b"Nothing was written. Try again when the other program is done.\n"),
    ("locked-get", ["@lock=held/ATTACK.OUT"], ["get", "held/", "scenario", "0", "map"], "0",
     b""),
    ("device", [], ["get", "NUL", "scenario", "0", "map"], "3",
     b"corvane-tables: NUL: File access denied.\n"),
    # A folder typed with its last backslash before the closing quote: the C runtime reads
    # \" as a quote, and the rest of the line becomes one argument, which is named.
    ("quote-swallowed", ["@raw"], ["get", '"game\\"', "scenario", "0", "map"], "2",
     b"corvane-tables: the argument 'game\" scenario 0 map' holds a quote: the command line"
     b" read \\\" as a quote inside the argument, which took in what followed it. Give a"
     b" folder without its last backslash: \"game\"\nTry 'corvane-tables --help'.\n"),
]

# Commands that print a path the tool joined: Windows joins a folder and a name with "\",
# so the output is Linux's with that separator changed. (name, arguments, as Linux prints
# the path, as Windows does.)
JOINED = [
    ("folder-joined", ["apply", "copy4", "patch.json"], b"copy4/ATTACK.OUT",
     b"copy4\\ATTACK.OUT"),
    ("lists-joined", ["dump", "nolists/", "--scenarios", "0-2"], b"nolists/lists",
     b"nolists\\lists"),
]


def run_linux(tool, tree, directives, args):
    """The command on Linux: read-only is a file nobody may write, a locked file one whose
    write lock this process holds; a held file has no counterpart, so such a command is not
    run (None)."""
    stdin, read_only, locked = subprocess.DEVNULL, None, None
    for directive in directives:
        key, _, value = directive.partition("=")
        if key == "@hold":
            return None
        if key == "@lock":
            locked = open(os.path.join(tree, value), "r+b")
            fcntl.lockf(locked, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 1 << 62)
        if key == "@stdin":
            stdin = open(os.path.join(tree, value), "rb")
        if key == "@readonly":
            read_only = os.path.join(tree, value)
            os.chmod(read_only, 0o444)
    try:
        done = subprocess.run([tool] + args, cwd=tree, stdin=stdin, capture_output=True)
    finally:
        if read_only:
            os.chmod(read_only, 0o644)
        if locked:
            locked.close()
        if stdin != subprocess.DEVNULL:
            stdin.close()
    return done.stdout, done.stderr, str(done.returncode)


def run_windows(env, runner, exe, tree, lines):
    """Runs every line in one Wine session; returns {name: (out, err, status)}."""
    results = os.path.join(tree, "..", "results")
    os.makedirs(results)
    script = os.path.join(tree, "..", "commands.txt")
    with open(script, "w", encoding="utf-8", newline="\n") as out:
        for name, directives, args in lines:
            out.write("\t".join([name] + directives + [exe] + args) + "\n")
    log_path = os.path.join(tree, "..", "wine.log")
    with open(log_path, "wb") as log:
        subprocess.run(["wine", runner, windows_path(script), windows_path(results)],
                       cwd=tree, env=env, stdout=log, stderr=log, check=True, timeout=600)
    with open(log_path, "rb") as log:
        retried = log.read().count(b": start failed, error ")
    outcome = {}
    for name, _, _ in lines:
        def read(suffix):
            with open(os.path.join(results, name + suffix), "rb") as f:
                return f.read()
        outcome[name] = (read(".out"), read(".err"), read(".rc").decode().strip())
    return outcome, retried


def shorter(value):
    text = repr(value)
    return text if len(text) < 400 else text[:150] + " ... " + text[-250:]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def tree_files(tree):
    files = {}
    for folder, _, names in os.walk(tree):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, tree)] = f.read()
    return files


SYSTEM_DLLS = ("kernel32.dll", "msvcrt.dll", "shell32.dll", "user32.dll", "advapi32.dll",
               "gdi32.dll", "comctl32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll",
               "oleacc.dll")


MARKDOWN_MARKERS = (b"#", b"`", b"**")
# What the README for Windows users tells, each as its own text says it: the ways to start
# the editor on a Windows path, the keys, the tool's commands on Windows paths.
WINDOWS_README_PHRASES = (b"Corvane.exe C:\\Games\\Game", b"double-click", b"drop the game's folder",
                          b"Ctrl+Shift+Z", b"Enter never saves", b"Logging off",
                          b"corvane-tables.exe dump C:\\Games\\Game --json > tables.json",
                          b"corvane-tables.exe apply C:\\", b"corvane-tables.exe import C:\\",
                          b"exits with status 4", b"Not tested: real Windows")


def check_windows_readme(data):
    """README.txt is plain text for a Windows user, not the source tree's Markdown."""
    found = [marker.decode() for marker in MARKDOWN_MARKERS if marker in data]
    if found:
        fail("README.txt holds Markdown markers %s" % found)
    missing = [phrase.decode() for phrase in WINDOWS_README_PHRASES if phrase not in data]
    if missing:
        fail("README.txt does not say %s" % missing)
    for source_only in (b"Linux window", b"build/", b"scripts/"):
        if source_only in data:
            fail("README.txt speaks of the source tree: " + source_only.decode())


def check_zip(zip_path, alone):
    """The ZIP holds the two programs and their texts; each .exe needs no DLL but the
    system's."""
    with zipfile.ZipFile(zip_path) as archive:
        names = sorted(os.path.basename(n) for n in archive.namelist() if not n.endswith("/"))
        if names != ["Corvane.exe", "PATCH-FORMAT.txt", "README.txt", "corvane-tables.exe"]:
            fail("the ZIP holds %s" % names)
        os.makedirs(alone)
        for member in archive.namelist():
            data = archive.read(member)
            if member.endswith(".txt") and (b"\r\n" not in data or
                                            data.count(b"\n") != data.count(b"\r\n")):
                fail(member + " does not have \\r\\n line ends throughout")
            if member.endswith("README.txt"):
                check_windows_readme(data)
            if member.endswith(".exe"):
                with open(os.path.join(alone, os.path.basename(member)), "wb") as out:
                    out.write(data)
    for program in ("corvane-tables.exe", "Corvane.exe"):
        imports = subprocess.run(["x86_64-w64-mingw32-objdump", "-p",
                                  os.path.join(alone, program)],
                                 capture_output=True, text=True, check=True).stdout
        dlls = sorted(line.split(":")[1].strip().lower() for line in imports.splitlines()
                      if "DLL Name:" in line)
        if not dlls or any(dll not in SYSTEM_DLLS for dll in dlls):
            fail("%s imports %s" % (program, dlls))
    os.remove(os.path.join(alone, "Corvane.exe"))


def main():
    linux_tool, windows_build, zip_path = (os.path.abspath(a) for a in sys.argv[1:4])
    linux_build = os.path.dirname(os.path.dirname(linux_tool))
    scratch = tempfile.mkdtemp(prefix="corvane-wine-")
    try:
        env = dict(os.environ, WINEPREFIX=os.path.join(scratch, "prefix"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=", WINEARCH="win64")
        env.pop("DISPLAY", None)
        check_zip(zip_path, os.path.join(scratch, "alone"))
        exe = windows_path(os.path.join(scratch, "alone", "corvane-tables.exe"))
        runner = os.path.join(windows_build, "winrunner.exe")

        sample = os.path.join(scratch, "sample")
        subprocess.run([os.path.join(linux_build, "sample", "makesample"), sample], check=True)
        make_fixtures(os.path.join(scratch, "linux"), linux_tool, sample)
        shutil.copytree(os.path.join(scratch, "linux"), os.path.join(scratch, "win", "tree"))
        linux_tree = os.path.join(scratch, "linux")
        win_tree = os.path.join(scratch, "win", "tree")

        lines = (compared_commands() + [(c[0], c[1], c[2]) for c in WINDOWS_CASES] +
                 [(c[0], [], c[1]) for c in JOINED])
        expected = {name: run_linux(linux_tool, linux_tree, directives, args)
                    for name, directives, args in lines}
        got, retried = run_windows(env, runner, exe, win_tree, lines)

        failures = []
        for name, directives, args in compared_commands():
            if got[name] != expected[name]:
                failures.append("%s %s:\n  Linux   %s\n  Windows %s" %
                                (name, args, shorter(expected[name]), shorter(got[name])))
        for name, directives, args, status, err in WINDOWS_CASES:
            # Standard output is what Linux prints (nothing where Linux has no such case).
            out = expected[name][0] if expected[name] else b""
            if got[name] != (out, err, status):
                failures.append("%s %s: %s, expected %s" %
                                (name, args, shorter(got[name]), shorter((out, err, status))))
            locked = any(d.startswith("@lock=") for d in directives)
            if locked and expected[name][1:] != (err, status):
                failures.append("%s %s on Linux: %s" % (name, args, shorter(expected[name])))
        for name, args, linux_text, windows_text in JOINED:
            out, err, status = expected[name]
            if linux_text not in out + err:
                failures.append("%s: Linux printed no %r" % (name, linux_text))
            joined = (out.replace(linux_text, windows_text), err.replace(linux_text, windows_text),
                      status)
            if got[name] != joined:
                failures.append("%s %s: %s, expected %s" %
                                (name, args, shorter(got[name]), shorter(joined)))

        linux_files, win_files = tree_files(linux_tree), tree_files(win_tree)
        if linux_files.keys() != win_files.keys():
            failures.append("the trees hold different files: %s" %
                            sorted(linux_files.keys() ^ win_files.keys()))
        for path in sorted(linux_files.keys() & win_files.keys()):
            if linux_files[path] != win_files[path]:
                failures.append("%s differs after the commands" % path)

        if failures:
            fail("\n".join(failures))
        print("ok: %d commands the same on Linux and Windows, %d Windows cases, %d paths"
              " joined (Wine failed to start a process %d times; started again)" %
              (len(compared_commands()), len(WINDOWS_CASES), len(JOINED), retried))
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
