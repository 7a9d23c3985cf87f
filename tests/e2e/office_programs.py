#!/usr/bin/env python3
"""Under Wine: the guide's recipes for opening each file in its own program, and the README's
quick start, tried as a user would.

Office programs are stood in for by vornik_stand_in_office.exe, copied to the paths the
guide's recipes name inside the Wine prefix (C:\\Program Files\\...\\WINWORD.EXE, soffice.exe),
and .docx is registered to the Word stand-in, as Windows registers it for Word:

- each VRN_EDITOR line of the guide's section 3 that starts a program (the `start "" /wait`
  form and the full-path forms): `edit` opens the file in that program, with the lock taken,
  and waits until the program ends; with a window of the program already open, the program
  hands the file over and ends at once, and so does `edit`, the lock staying;
- the README's quick start, step by step, with its output compared line by line, the
  README's own vornik.conf and site file, and Word already open (it returns at once).

    office_programs.py --program build/windows/vornik.exe --wine build/windows/wine-run
"""

import argparse
import os
import pathlib
import re
import shutil
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
REPO = HERE.parents[1]
sys.path.insert(0, str(HERE))
import run_e2e  # noqa: E402

RECIPE = re.compile(r'^VRN_EDITOR = (.+)$')
PROMPT = re.compile(r"^C:\\Work\\Docs> vornik (.+)$")
ANSWERED = re.compile(r"^(.*\? )(\S)$")
DOCX_CLASS = "vornik.test.docx"
KEYS = ["HKCR\\.docx", f"HKCR\\{DOCX_CLASS}"]


def guide_recipes():
    """The VRN_EDITOR values of the guide's section on opening files, in its order."""
    guide = (REPO / "docs" / "guide.md").read_text()
    section = guide[guide.index("## 3. "):guide.index("## 4. ")]
    return [m.group(1) for line in section.splitlines() if (m := RECIPE.match(line))]


def readme_blocks():
    """The README's code blocks, each without the indent of its fence (a block in a list)."""
    blocks, current, indent = [], None, 0
    for line in (REPO / "README.md").read_text().splitlines():
        if line.lstrip().startswith("```"):
            if current is None:
                current, indent = [], len(line) - len(line.lstrip())
            else:
                blocks.append("".join(current))
                current = None
        elif current is not None:
            current.append(line[indent:] + "\n")
    return blocks


class Office:
    """The stand-in programs at the places the recipes name, in the prefix's drive C:."""

    def __init__(self, target, stand_in):
        self.target = target
        self.drive_c = target._wine_prefix() / "drive_c"
        self.stand_in = stand_in
        self.made = []

    def host_path(self, windows_path):
        return self.drive_c / windows_path[3:].replace("\\", "/")

    def install(self, windows_path):
        path = self.host_path(windows_path)
        top = path
        while not top.parent.exists():
            top = top.parent
        if top != path:
            self.made.append(top if top.parent.exists() else path)
        path.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(self.stand_in, path)
        self.made.append(path)
        return path

    def remove(self):
        for made in reversed(self.made):
            if made.is_dir():
                shutil.rmtree(made, ignore_errors=True)
            elif made.exists():
                made.unlink()


class Team:
    """One user's installation (C:\\Tools\\vornik), working folder (C:\\Work) and the share
    (\\\\server\\share) as test folders."""

    def __init__(self, target, base):
        self.target = target
        self.tools, self.work, self.share = (base / n for n in ("tools", "work", "share"))
        for folder in (self.tools, self.work / "Docs", self.share / "Docs"):
            folder.mkdir(parents=True)
        shutil.copy2(target.program, self.tools / target.program_name)
        self.places = {"C:\\Tools\\vornik": self.tools, "C:\\Work": self.work,
                       "\\\\server\\share": self.share}

    def spelled(self, text):
        return run_e2e.spelled_places(self.target, self.places, text)

    def settings(self, conf, sites):
        (self.tools / "vornik.conf").write_text(self.spelled(conf))
        (self.tools / "sites.conf").write_text(self.spelled(sites))

    def run(self, line, answers=""):
        words = self.spelled(line).split(" ")
        return self.target.run(self.target.word0("backslash", self.tools), words,
                               answers.encode(), self.work / "Docs", self.tools)


def try_recipes(args, target, office, scratch, check):
    recipes = guide_recipes()
    check("the guide's recipes", len(recipes) >= 3, recipes)
    word = next(r.strip('"') for r in recipes if r.upper().endswith('WINWORD.EXE"'))
    for number, recipe in enumerate(recipes):
        program = recipe.strip('"')
        if recipe.startswith("start "):
            program = word  # the program Windows opens a .docx with
        elif not re.match(r"^[A-Z]:\\", program):
            continue  # a program of Windows' own (notepad.exe): a window to close by hand
        stand_in = office.host_path(program)
        team = Team(target, scratch / f"recipe{number}")
        team.settings("VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
                      "VRN_CONFIG_DIR = C:\\Tools\\vornik\nVRN_CONFIG_SITES = sites.conf\n"
                      f"VRN_EDITOR = {recipe}\nVRN_EDITOR_OPTS =\n"
                      f"VRN_STATUS_DIR = {program.rsplit(chr(92), 1)[0]}\n",
                      "C:\\Work\\Docs = \\\\server\\share\\Docs\n")
        for folder in (team.work, team.share):
            (folder / "Docs" / "Plan.docx").write_text("plan\n")
        log = pathlib.Path(str(stand_in) + ".log")
        log.unlink(missing_ok=True)
        typed = "C:\\Work\\Docs\\Plan.docx"
        result = team.run(f"edit {typed}")
        logged = log.read_text().splitlines() if log.is_file() else []
        check(f"{recipe}: edit opens the file in the program and waits for it",
              result.returncode == 0 and not result.stdout and not result.stderr and
              logged[-3:] == [team.spelled(typed), "locked", "marker"] and
              not (stand_in.parent / "VRN_EDITOROPEN").exists(),
              (result, logged))
        # A window of the program already open: the file is handed over, edit returns at
        # once, and the lock stays.
        log.unlink(missing_ok=True)
        opened = pathlib.Path(str(stand_in) + ".open")
        opened.write_text("")
        result = team.run(f"edit {typed}")
        opened.unlink()
        logged = log.read_text().splitlines() if log.is_file() else []
        check(f"{recipe}: a program already open takes the file over; the lock stays",
              result.returncode == 0 and run_e2e.normalise(result.stdout) ==
              "File is already checked out.\n" and logged[-2:] == ["locked", "handed over"] and
              (team.share / "Docs" / "Plan.docx.LCK").is_file(), (result, logged))


def replay_quick_start(target, office, scratch, check, word):
    """The README's quick start: its settings, its site file and its steps, with bob's newer
    work on the share and Word already open."""
    blocks = readme_blocks()
    conf = next(b for b in blocks if "VRN_USER" in b)
    sites = next(b for b in blocks if b.startswith("C:\\Work\\Docs = "))
    steps = next(b for b in blocks if PROMPT.match(b.splitlines()[0]))
    team = Team(target, scratch / "quick-start")
    team.settings(conf, sites)
    local, shared = team.work / "Docs" / "Plan.docx", team.share / "Docs" / "Plan.docx"
    local.write_text("alice's old copy\n")
    shared.write_text("bob's newer work\n")
    week_ago = time.time() - 7 * 86400
    os.utime(local, (week_ago, week_ago))
    opened = pathlib.Path(str(word) + ".open")
    opened.write_text("")
    log = pathlib.Path(str(word) + ".log")
    log.unlink(missing_ok=True)
    try:
        replayed = []
        for line in steps.splitlines():
            prompt = PROMPT.match(line)
            if prompt:
                replayed.append([prompt.group(1), "", ""])
                continue
            answered = ANSWERED.match(line)
            if answered:
                replayed[-1][1] += answered.group(2) + "\n"
                replayed[-1][2] += answered.group(1)
            else:
                replayed[-1][2] += line + "\n"
        check("the README's quick start: five commands", len(replayed) == 5, replayed)
        for command, answers, shown in replayed:
            result = team.run(command, answers)
            actual = run_e2e.normalise(result.stdout)
            check(f"README: vornik {command}", result.returncode == 0 and not result.stderr and
                  actual == team.spelled(shown), (result.returncode, actual, result.stderr))
    finally:
        opened.unlink()
    logged = log.read_text().splitlines() if log.is_file() else []
    check("README: bob's work got, Word opened it while locked, and every copy has it",
          local.read_text() == shared.read_text() == "bob's newer work\n" and
          logged[-2:] == ["locked", "handed over"], logged)
    check("README: checked in at every copy",
          not any(p.with_name("Plan.docx.LCK").exists() for p in (local, shared)), None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine", required=True)
    args = parser.parse_args()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-office-"))
    check = run_e2e.Checks("office programs")

    target = run_e2e.Target(args.program, args.wine, scratch, second_drive=False)
    office = Office(target, pathlib.Path(args.program).resolve().with_name(
        "vornik_stand_in_office.exe"))
    try:
        for recipe in guide_recipes():
            if re.match(r'^"[A-Z]:\\', recipe):
                office.install(recipe.strip('"'))
        word = office.host_path(next(r.strip('"') for r in guide_recipes()
                                     if r.upper().endswith('WINWORD.EXE"')))
        # .docx opens in Word, as Windows registers it.
        for key in KEYS:
            target.registry_delete(key)
        target.registry_set(None, "HKCR\\.docx", "", DOCX_CLASS)
        target.registry_set(None, f"HKCR\\{DOCX_CLASS}\\shell\\open\\command", "",
                            f'"{target.spell(word)}" "%1"')
        try_recipes(args, target, office, scratch, check)
        replay_quick_start(target, office, scratch, check, word)
    finally:
        for key in KEYS:
            target.registry_delete(key)
        office.remove()
        shutil.rmtree(scratch, ignore_errors=True)
    return check.close()


if __name__ == "__main__":
    sys.exit(main())
