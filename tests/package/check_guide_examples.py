#!/usr/bin/env python3
"""Runs the guide's examples and checks that each prints what the guide shows: every command
line at a prompt ("C:\\Work\\Docs> vornik ...") of docs/guide.md, in its order, with the output
that follows it in the same block (or, where the guide shows none and tells in words what the
command does, a check of that), and the JSON document of stat_dir --json. The guide's places (C:\\Work, \\\\server\\share,
D:\\Backup, E:\\Drawings and the site file of its section 4) become test folders; each
example runs against the state its text describes (FIXTURES). An example without a fixture
fails: a new example in the guide needs one here.

    check_guide_examples.py --program build/windows/vornik.exe --wine build/windows/wine-run
"""

import argparse
import json
import os
import pathlib
import re
import shutil
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "e2e"))
import run_e2e  # noqa: E402
from cases_owner_files import office_owner  # noqa: E402

GUIDE = HERE.parents[1] / "docs" / "guide.md"
# A prompt, the command, and an annotation after two blanks or more ("finds every copy").
PROMPT = re.compile(r"^([A-Z]:\\[^>]*)> vornik (.+?)(?:\s{2,}\S.*)?$")
# The registry keys the Explorer-menu examples write, deleted again after them.
MENU_KEYS = ["HKCR\\docfile", "HKCR\\.doc", "HKCR\\Applications\\vornik.exe",
             "HKCR\\Directory\\shell\\VRN - Checkin Directory",
             "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.doc"]
BOB = "bob||bob@example.org"
ALICE = "alice||alice@example.org"
# 2026-12-10 14:02 in Central European time, which the JSON example shows.
LOCK_TIME = 1796907720
TZ = {"TZ": "CET-1CEST,M3.5.0,M10.5.0/3"}


class World:
    """The guide's places as test folders, and the program of alice (the guide's "you")."""

    def __init__(self, target, scratch):
        self.target = target
        self.scratch = scratch
        self.work = scratch / "work"
        self.places = {"C:\\Work": scratch / "work", "\\\\server\\share": scratch / "share",
                       "D:\\Backup": scratch / "backup", "E:\\Drawings": scratch / "e-drawings"}
        self.bin = scratch / "program"
        self.bin.mkdir()
        shutil.copy2(target.program, self.bin / target.program_name)
        (self.bin / "vornik.conf").write_text(
            "VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
            f"VRN_CONFIG_DIR = {target.spell(self.bin)}\nVRN_CONFIG_SITES = sites.conf\n")
        sites = re.search(r"```\n(# the project folder.*?)```", GUIDE.read_text(), re.S).group(1)
        (self.bin / "sites.conf").write_text(self.spelled(sites))

    def spelled(self, text):
        """The guide's text with its places as this target spells the test folders."""
        return run_e2e.spelled_places(self.target, self.places, text)

    def lay_out(self, held, files=1):
        """Plan.TXT, Drawings\\a.dwg and more files up to `files` in C:\\Work\\Docs, each copy
        where the site file puts it; `held` maps a copy (host path) to its lock text."""
        for place in self.places.values():
            shutil.rmtree(place, ignore_errors=True)
        # Named as the guide types them: Windows finds them in any letter case.
        for folder in (self.work / "Docs" / "Drawings", self.places["\\\\server\\share"] / "docs",
                       self.places["D:\\Backup"] / "docs", self.places["E:\\Drawings"]):
            folder.mkdir(parents=True)
        names = ["Plan.TXT", "Drawings/a.dwg"] + [f"Notes/n{n:02d}.txt" for n in range(files - 2)]
        for name in names[:files]:
            path = self.work / "Docs" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(name)
        for lock, text in held.items():
            lock.parent.mkdir(parents=True, exist_ok=True)
            lock.write_text(text)
            os.utime(lock, (LOCK_TIME, LOCK_TIME))

    def plan_locks(self, text):
        return {folder / "docs" / "Plan.TXT.LCK": text
                for folder in (self.places["\\\\server\\share"], self.places["D:\\Backup"])} | \
            {self.work / "Docs" / "Plan.TXT.LCK": text}

    def folder_of(self, prompt):
        """The host folder of a prompt's current folder."""
        return {"C:\\": self.bin, "C:\\Tools\\vornik": self.bin,
                "C:\\Work\\Docs": self.work / "Docs"}[prompt]

    def run(self, line, env=None, prompt="C:\\"):
        words = self.spelled(line).split(" ")
        return self.target.run(self.target.word0("backslash", self.bin), words, b"",
                               self.folder_of(prompt), self.bin, extra_env=env)


# The state each example's text describes, by its command line.
def plan_held_by_bob(world):
    world.lay_out(world.plan_locks(BOB))


def board(world):
    """Two of 31 files held: Plan.TXT by bob, a.dwg by alice at 4 of its 5 copies (E:\\Drawings
    was away when she checked it out)."""
    held = world.plan_locks(BOB)
    for folder in (world.work / "Docs", world.places["\\\\server\\share"] / "docs",
                   world.places["D:\\Backup"] / "docs"):
        held[folder / "Drawings" / "a.dwg.LCK"] = ALICE
    world.lay_out(held, files=31)


def report_open_by_bob(world):
    """Report.docx held by bob, who has the server's copy open in Word."""
    folders = [world.work / "Docs", world.places["\\\\server\\share"] / "docs",
               world.places["D:\\Backup"] / "docs"]
    world.lay_out({folder / "Report.docx.LCK": BOB for folder in folders})
    for folder in folders:
        (folder / "Report.docx").write_text("report")
    (folders[1] / "~$Report.docx").write_bytes(office_owner("bob"))


def plan_of_31_held_by_bob(world):
    world.lay_out(world.plan_locks(BOB), files=31)


def plan_free(world):
    world.lay_out({})


def locked_everywhere(world):
    """"finds every copy": the lock stands beside each of them."""
    missing = [lock for lock in world.plan_locks(ALICE) if not lock.is_file()]
    return f"no lock at {missing}" if missing else None


def locked_locally_only(world):
    """"finds no mirror group": the lock stands beside the file itself only."""
    locks = [lock for lock in world.plan_locks(ALICE) if lock.is_file()]
    return None if locks == [world.work / "Docs" / "Plan.TXT.LCK"] else f"locks at {locks}"


def doc_has_a_class(world):
    """Windows has a class key for every known type; the test's prefix gets one for .doc."""
    world.target.registry_set(world.bin, "HKCR\\.doc", "", "docfile")


def nothing(world):
    """The state the examples before it left."""


# Each example's fixture: what it lays out before the run, and (where the guide tells what
# the run does without showing output) a check of what it left.
FIXTURES = {
    "stat C:\\Work\\Docs\\Plan.TXT": (plan_held_by_bob, None),
    "stat C:\\Work\\Docs\\Report.docx": (report_open_by_bob, None),
    "stat_dir C:\\Work\\Docs": (board, None),
    "stat_dir C:\\Work\\Docs --age": (board, None),
    "stat_dir C:\\Work\\Docs --older-than 7 --age": (board, None),
    "checkout C:\\Work\\Docs\\Plan.TXT": (plan_free, locked_everywhere),
    "checkout Plan.TXT": (plan_free, locked_locally_only),
    "install_shell doc": (doc_has_a_class, None),
    "install_shell_dir": (nothing, None),
    "uninstall_shell doc": (doc_has_a_class, None),
    "uninstall_shell_dir": (nothing, None),
}


def examples():
    """(prompt, command line, expected output or None where the guide shows none) of the
    guide, in its order."""
    found, current = [], None
    in_block, indent = False, 0
    for line in GUIDE.read_text().splitlines():
        if line.lstrip().startswith("```"):  # a block may stand indented in a list
            in_block, current = not in_block, None
            indent = len(line) - len(line.lstrip())
            continue
        if not in_block:
            continue
        line = line[indent:]
        match = PROMPT.match(line)
        if match:
            current = [match.group(1), match.group(2), ""]
            found.append(current)
        elif current is not None:
            current[2] += line + "\n"
    return [(prompt, command, output or None) for prompt, command, output in found]


def same_output(command, actual, expected):
    """A walk lists files in the order the file system gives them: in any order there."""
    if command.startswith("stat_dir"):
        return sorted(actual.split("\n")) == sorted(expected.split("\n"))
    return actual == expected


def spelled_strings(world, value):
    """A JSON value with every string in it spelled for the test folders."""
    if isinstance(value, str):
        return world.spelled(value)
    if isinstance(value, list):
        return [spelled_strings(world, item) for item in value]
    if isinstance(value, dict):
        return {key: spelled_strings(world, item) for key, item in value.items()}
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built vornik.exe")
    parser.add_argument("--wine", required=True,
                        help="wrapper that runs Windows programs under Wine: the guide's paths "
                             "are Windows paths, in any letter case")
    args = parser.parse_args()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-guide-"))
    problems, passed = [], 0

    def report(what, problem):
        nonlocal passed
        if problem:
            problems.append(what)
            print(f"FAIL {what}: {problem}")
        else:
            passed += 1
            print(f"ok   {what}")

    try:
        world = World(run_e2e.Target(args.program, args.wine, scratch, second_drive=False), scratch)
        for key in MENU_KEYS:
            world.target.registry_delete(key)
        for prompt, command, output in examples():
            what = f"{prompt}> vornik {command}"
            if command not in FIXTURES:
                report(what, "an example of the guide without a fixture in this test")
                continue
            prepare, check = FIXTURES[command]
            prepare(world)
            result = world.run(command, prompt=prompt)
            actual = run_e2e.normalise(result.stdout)
            if result.returncode != 0 or result.stderr:
                report(what, f"exit code {result.returncode}, {result.stderr!r}")
            elif output is not None and not same_output(command, actual, world.spelled(output)):
                report(what, f"expected {world.spelled(output)!r}, got {actual!r}")
            else:
                report(what, check(world) if check else None)
        for key in MENU_KEYS:
            world.target.registry_delete(key)
        # The JSON document of the scripting section, from the state its numbers describe.
        plan_of_31_held_by_bob(world)
        shown = re.search(r"```json\n(.*?)```", GUIDE.read_text(), re.S).group(1)
        result = world.run("stat_dir C:\\Work\\Docs --json", env=TZ)
        expected = spelled_strings(world, json.loads(shown))
        try:
            actual = json.loads(result.stdout)
        except ValueError as error:
            actual = repr(error)
        report("stat_dir C:\\Work\\Docs --json", None if actual == expected and
               result.returncode == 0 else f"expected {expected!r}, got {actual!r}")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"guide examples: {passed} passed, {len(problems)} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
