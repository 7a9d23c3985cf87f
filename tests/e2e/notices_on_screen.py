#!/usr/bin/env python3
"""Under Wine: a run started as an Explorer menu entry starts it, in a console window of its
own, keeps its notices and failure lines on screen with the pause before the window closes;
edit pauses before the editor hides the window. A run that said nothing worth reading, a run
at a prompt, one with piped input, and one in a console whose window is not visible end
without a pause, as before.

The window is a real one: Wine shows a new console in a window on a display (Xvfb here, with
a Wine desktop of the test's own), and vornik_explorer_start.exe, built beside the program,
starts the program in it, reads the window's text at each pause and presses a key.

    notices_on_screen.py --program build/windows/vornik.exe --wine build/windows/wine-run
"""

import argparse
import os
import pathlib
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_e2e  # noqa: E402

NEWER = "A newer copy is at '{mirror}\\plan.txt': get it before you change the file."


NO_GROUP = "is in no mirror group of the site file."


def on_screen(line, text):
    """Whether the window shows the line, wherever its rows wrapped it."""
    return "".join(line.split()) in "".join(text.split())


def outside_every_group(folder):
    (folder.tools / "sites.conf").write_text("")


def start_display():
    """An Xvfb display of its own; the process and its number, or None where none starts."""
    if shutil.which("Xvfb") is None:
        return None, None
    for number in range(91, 120):
        if pathlib.Path(f"/tmp/.X{number}-lock").exists():
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x16",
                                   "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        for _ in range(50):
            if pathlib.Path(f"/tmp/.X11-unix/X{number}").exists():
                return server, f":{number}"
            if server.poll() is not None:
                break
            time.sleep(0.1)
        server.kill()
    return None, None


class Folder:
    """A user's tools (the program, vornik.conf, the site file, an editor) and a working
    folder with its mirror, laid anew for each run."""

    def __init__(self, scratch, target, number):
        self.target = target
        self.base = scratch / f"run{number}"
        self.tools, self.work, self.mirror = (self.base / n for n in ("tools", "work", "mirror"))
        for folder in (self.tools, self.work, self.mirror):
            folder.mkdir(parents=True)
        shutil.copy2(target.program, self.tools / target.program_name)
        spell = target.spell
        self.log = self.base / "editor.log"
        editor = self.tools / "editor.bat"
        editor.write_bytes(f'@echo EDITOR RAN\r\n@echo ran>>"{spell(self.log)}"\r\n'.encode())
        (self.tools / "vornik.conf").write_text(
            f"VRN_USER = alice\nVRN_CONFIG_DIR = {spell(self.tools)}\n"
            f"VRN_CONFIG_SITES = sites.conf\nVRN_EDITOR = {spell(editor)}\n")
        (self.tools / "sites.conf").write_text(f"{spell(self.work)} = {spell(self.mirror)}\n")
        (self.work / "plan.txt").write_text("plan\n")
        (self.mirror / "plan.txt").write_text("plan\n")
        self.exe = spell(self.tools / target.program_name)
        self.typed = spell(self.work / "plan.txt").lower()
        self.mirror_typed = spell(self.mirror).lower()

    def newer_at_mirror(self):
        (self.mirror / "plan.txt").write_text("newer\n")
        old = time.time() - 86400
        os.utime(self.work / "plan.txt", (old, old))

    def blocked_mirror(self):
        shutil.rmtree(self.mirror)
        self.mirror.write_text("not a folder\n")


def explorer_start(args, display, folder, words, options=()):
    """Runs the program through vornik_explorer_start.exe; gives (pauses, exit code, text
    of the window at the last pause)."""
    report = folder.base / "report.txt"
    helper = pathlib.Path(args.program).resolve().with_name("vornik_explorer_start.exe")
    env = dict(os.environ, DISPLAY=display)
    # A desktop of its own, on the display: the prefix's default desktop belongs to whichever
    # process first needed one, often without a display, and its windows are never visible.
    subprocess.run([args.wine, "explorer", "/desktop=vornik-notices,1024x768",
                    folder.target.spell(helper), folder.target.spell(report), *options, "--",
                    folder.exe, *words], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, env=env, timeout=120, check=False)
    for _ in range(100):  # the desktop may end a moment before the helper has written it
        if report.is_file() and report.read_text(encoding="utf-8-sig").count("\n") >= 2:
            break
        time.sleep(0.1)
    text = report.read_text(encoding="utf-8-sig").replace("\r\n", "\n").split("\n")
    pauses = int(text[0].split(": ")[1])
    code = int(text[1].split(": ")[1])
    return pauses, code, "\n".join(text[2:])


def under_pty(args, folder, words):
    """wine vornik.exe under a pseudo-terminal: a console of its own whose window is not
    visible. Gives what the terminal showed and the exit code."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.pop("DISPLAY", None)
        os.execv(args.wine, [args.wine, folder.exe, *words])
    shown, deadline = b"", time.time() + 60
    while time.time() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
        if b"Press any key" in shown:
            os.write(fd, b"x")  # a pause would wait: it is answered, and found below
    _, status = os.waitpid(pid, 0)
    return shown.decode("latin-1"), os.waitstatus_to_exitcode(status)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine", required=True)
    args = parser.parse_args()
    server, display = start_display()
    if server is None:
        print("NOT RUN notices on screen: no Xvfb display could be started")
        print("notices on screen: 0 passed, 0 failed, 1 skipped")
        return 0
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-notices-"))
    check = run_e2e.Checks("notices on screen")
    try:
        target = run_e2e.Target(args.program, args.wine, scratch, second_drive=False)

        def run(number, words, prepare=None, options=()):
            folder = Folder(scratch, target, number)
            if prepare:
                prepare(folder)
            return folder, explorer_start(args, display, folder,
                                          [w.format(path=folder.typed) for w in words], options)

        # A notice stays on screen until a key is pressed; the run still ends with 0.
        folder, (pauses, code, text) = run(1, ["checkout", "{path}"], Folder.newer_at_mirror)
        check("notice-pauses", pauses == 1 and code == 0 and
              on_screen(NEWER.format(mirror=folder.mirror_typed), text) and
              (folder.work / "plan.txt.LCK").is_file(), (pauses, code, text))
        # A file outside every mirror group is named, and the window waits.
        folder, (pauses, code, text) = run(2, ["checkout", "{path}"], outside_every_group)
        check("no-group-notice-pauses", pauses == 1 and code == 0 and on_screen(NO_GROUP, text),
              (pauses, code, text))
        # A failure pauses as it always did.
        folder, (pauses, code, text) = run(3, ["checkout", "{path}"], Folder.blocked_mirror)
        check("failure-pauses", pauses == 1 and code == 1 and "Could not write lock file" in text,
              (pauses, code, text))
        # Nothing to read: the window closes at once.
        folder, (pauses, code, text) = run(4, ["checkout", "{path}"])
        check("silent-success-ends-at-once", pauses == 0 and code == 0 and
              (folder.work / "plan.txt.LCK").is_file(), (pauses, code, text))
        # edit: the notice is read before the editor hides the window, and not again after.
        folder, (pauses, code, text) = run(5, ["edit", "{path}"], outside_every_group)
        check("edit-pauses-before-the-editor", pauses == 1 and code == 0 and
              on_screen(NO_GROUP, text) and "EDITOR RAN" not in text and folder.log.is_file(),
              (pauses, code, text))
        # At a prompt (cmd stays in the window) and with piped input: as before, no pause.
        folder, (pauses, code, text) = run(6, ["checkout", "{path}"], Folder.newer_at_mirror,
                                           ["--via-cmd"])
        check("at-a-prompt-no-pause", pauses == 0 and code == 0, (pauses, code, text))
        folder, (pauses, code, text) = run(7, ["checkout", "{path}"], Folder.newer_at_mirror,
                                           ["--piped-input"])
        check("piped-input-no-pause", pauses == 0 and code == 0 and
              (folder.work / "plan.txt.LCK").is_file(), (pauses, code, text))
        # A console of its own that no one sees (a pseudo-terminal): no pause.
        folder = Folder(scratch, target, 8)
        folder.newer_at_mirror()
        shown, code = under_pty(args, folder, ["checkout", folder.typed])
        check("invisible-console-no-pause", code == 0 and "A newer copy is at" in shown and
              "Press any key" not in shown, (code, shown))
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    return check.close()


if __name__ == "__main__":
    sys.exit(main())
