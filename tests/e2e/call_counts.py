#!/usr/bin/env python3
"""How often the program asks the file system about a mirror, counted with strace: on a share
every such call is a round trip. Natively only.

1. The walks, stat_dir and checkin_dir, over a tree of many files in a few folders: the calls
   that name a mirror path grow with the folders (one listing each) and with the lock files
   read or removed there, never with the files. stat_dir's options that show when each lock
   was taken, or print JSON, add no call: the time comes from the read of the lock file.
2. The one-file commands, stat, checkout, checkin, get and put: at most one status call for
   each mirror copy and each lock file. The local file of get and put is asked after once
   more after the question, since it may have changed while the question waited. Who has
   the file open costs stat, checkout and put one call for each name an office program could
   give its owner file at each copy (two for Plan.TXT: "~$Plan.TXT" and ".~lock.Plan.TXT#"),
   and the others none. stat_dir --open takes owner files from the listings the walk makes
   anyway: its only further calls open the owner files that stand.
3. The mirror's folder of the site file (its group folder) is asked exactly once a run, by
   every command and walk; when it is not there, nothing under it is asked at all (on a share
   that is down, each call would wait out a time-out).

    call_counts.py --program build/default/vornik
"""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
RUN_AS_TYPED = HERE.parent / "support" / "run-as-typed"
FOLDERS, FILES = 4, 60
# Calls that ask after a path's status, as strace names them.
STATUS_CALLS = re.compile(r"^\d+\s+(?:stat|lstat|stat64|lstat64|newfstatat|fstatat64|statx)\(")


def typed(path):
    return str(path).replace("/", "\\")


class Fixture:
    def __init__(self, program, scratch):
        self.scratch = scratch
        self.work = scratch / "work"
        self.mirror = scratch / "mirror"
        self.bin = scratch / "bin"
        self.bin.mkdir()
        self.program = self.bin / "vornik"
        shutil.copy2(program, self.program)
        (self.bin / "vornik.conf").write_text(
            f"VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
            f"VRN_CONFIG_DIR = {typed(scratch)}\nVRN_CONFIG_SITES = sites.conf\n")
        (scratch / "sites.conf").write_text(f"{typed(self.work)} = {typed(self.mirror)}\n")

    def lay_out_tree(self):
        """FOLDERS folders of FILES files at both places. In each folder alice holds two files
        (a lock at both copies) and bob one (at the mirror only). Gives the number of lock files
        at the mirror that a walk reads (bob's, for his name) or removes (alice's)."""
        for top in (self.work, self.mirror):
            shutil.rmtree(top, ignore_errors=True)
        for d in range(FOLDERS):
            for top in (self.work, self.mirror):
                (top / f"d{d}").mkdir(parents=True)
                for f in range(FILES):
                    (top / f"d{d}" / f"f{f:03d}.txt").write_text("x")
            for f in (0, 1):
                for top in (self.work, self.mirror):
                    (top / f"d{d}" / f"f{f:03d}.txt.LCK").write_text("alice||a@example.org")
            (self.mirror / f"d{d}" / "f002.txt.LCK").write_text("bob||b@example.org")
        return FOLDERS, 3 * FOLDERS

    def run(self, words, answers=b""):
        """Runs the program under strace; gives the exit code and the traced calls."""
        log = self.scratch / "strace.log"
        command = ["strace", "-f", "-qq", "-o", str(log), "-e", "trace=%file,%desc",
                   str(RUN_AS_TYPED), typed(self.program), str(self.program)] + words
        result = subprocess.run(command, input=answers, capture_output=True, check=False)
        calls = log.read_text(errors="replace").splitlines()
        # The launcher's own exec and what the shell does before it are not the program's.
        start = max(i for i, line in enumerate(calls) if "execve(" in line and
                    str(self.program) in line)
        return result.returncode, calls[start + 1:]

    def naming(self, calls, text):
        return [line for line in calls if text in line]


def check_walks(fixture, problems, notes):
    for words, answers in ((["stat_dir"], b""), (["checkin_dir"], b"")):
        folders, locks = fixture.lay_out_tree()
        code, calls = fixture.run(words + [typed(fixture.work)], answers)
        at_mirror = fixture.naming(calls, str(fixture.mirror))
        limit = 5 * folders + 3 * locks
        notes.append(f"{words[0]}: {len(at_mirror)} calls name the mirror "
                     f"({FOLDERS * FILES} files in {folders} folders; at most {limit})")
        if code != 0:
            problems.append(f"{words[0]}: exit code {code}")
        if not at_mirror:
            problems.append(f"{words[0]}: no traced call names the mirror: the counting failed")
        check_group_folder_asked_once(fixture, words[0], calls, problems)
        if len(at_mirror) > limit:
            problems.append(f"{words[0]}: {len(at_mirror)} calls name the mirror, more than "
                            f"{limit}:\n" + "\n".join(at_mirror[:40]))
        if words[0] == "stat_dir":
            check_walk_with_open(fixture, len(at_mirror), problems, notes)
            fixture.lay_out_tree()
            options = ["--age", "--json"]
            code, calls = fixture.run(words + [typed(fixture.work)] + options, answers)
            with_options = fixture.naming(calls, str(fixture.mirror))
            notes.append(f"stat_dir {' '.join(options)}: {len(with_options)} calls name the "
                         "mirror")
            if code != 0 or len(with_options) > len(at_mirror):
                problems.append(f"stat_dir {' '.join(options)}: exit code {code}, "
                                f"{len(with_options)} calls name the mirror, more than the "
                                f"{len(at_mirror)} without options")


def check_walk_with_open(fixture, plain_calls, problems, notes):
    """stat_dir --open with an owner file beside two files of each mirror folder: one call more
    for each owner file (its opening), none for the files."""
    fixture.lay_out_tree()
    owners = 0
    for d in range(FOLDERS):
        (fixture.mirror / f"d{d}" / "~$f010.txt").write_bytes(b"")
        (fixture.mirror / f"d{d}" / ".~lock.f011.txt#").write_text("A,a,PC,10.12.2026 14:02,p;")
        owners += 2
    code, calls = fixture.run(["stat_dir", typed(fixture.work), "--open"])
    at_mirror = fixture.naming(calls, str(fixture.mirror))
    limit = plain_calls + owners
    notes.append(f"stat_dir --open: {len(at_mirror)} calls name the mirror ({owners} owner files "
                 f"there; at most {limit})")
    if code != 0 or len(at_mirror) > limit:
        problems.append(f"stat_dir --open: exit code {code}, {len(at_mirror)} calls name the "
                        f"mirror, more than {limit}:\n" + "\n".join(at_mirror[:40]))


def check_one_file_commands(fixture, problems, notes):
    """stat, checkout, checkin, get and put of one file with its mirror copy."""
    for top in (fixture.work, fixture.mirror):
        shutil.rmtree(top, ignore_errors=True)
        top.mkdir()
    local, mirror = fixture.work / "Plan.TXT", fixture.mirror / "Plan.TXT"
    for words, answers, prepare in (
            (["stat"], b"", None),
            (["checkout"], b"", None),
            (["checkin"], b"", None),
            (["get"], b"y\ny\n", lambda: os.utime(local, (1, 1))),
            (["put"], b"y\ny\n", lambda: os.utime(mirror, (1, 1)))):
        local.write_text("local")
        mirror.write_text("mirror")
        if prepare:
            prepare()
        if words == ["checkin"]:
            for copy in (local, mirror):
                pathlib.Path(str(copy) + ".LCK").write_text("alice||")
        code, calls = fixture.run(words + [typed(local)], answers)
        counts = {}
        for path in (local, mirror, pathlib.Path(str(local) + ".LCK"),
                     pathlib.Path(str(mirror) + ".LCK")):
            counts[path] = sum(1 for line in calls
                               if STATUS_CALLS.match(line) and f'"{path}"' in line)
        notes.append(f"{words[0]}: status calls " +
                     ", ".join(f"{p.parent.name}/{p.name} {n}" for p, n in counts.items()))
        if code != 0:
            problems.append(f"{words[0]}: exit code {code}")
        if not any(counts.values()):
            problems.append(f"{words[0]}: no traced status call: the counting failed")
        check_group_folder_asked_once(fixture, words[0], calls, problems)
        owner_names = ("~$Plan.TXT", ".~lock.Plan.TXT#")
        allowed_owner = 1 if words[0] in ("stat", "checkout", "put") else 0
        for top in (fixture.work, fixture.mirror):
            for owner in owner_names:
                asked = [line for line in calls if f'"{top / owner}"' in line]
                if len(asked) != allowed_owner:
                    problems.append(f"{words[0]}: {len(asked)} calls name {top / owner}, not "
                                    f"{allowed_owner}:\n" + "\n".join(asked))
        for path, count in counts.items():
            allowed = 2 if path == local and words[0] in ("get", "put") else 1
            if count > allowed:
                problems.append(f"{words[0]}: {count} status calls of {path}:\n" +
                                "\n".join(line for line in calls if f'"{path}"' in line))


def check_group_folder_asked_once(fixture, what, calls, problems):
    asked = [line for line in calls if STATUS_CALLS.match(line) and f'"{fixture.mirror}"' in line]
    if len(asked) != 1:
        problems.append(f"{what}: {len(asked)} status calls of the mirror's folder, not 1:\n" +
                        "\n".join(asked))


def check_unreachable_mirror(fixture, problems, notes):
    """Every command with the mirror's folder gone: one status call names it, none below it."""
    shutil.rmtree(fixture.work, ignore_errors=True)
    shutil.rmtree(fixture.mirror, ignore_errors=True)
    fixture.work.mkdir()
    local = fixture.work / "Plan.TXT"
    for words, answers in ((["stat", typed(local)], b""), (["checkout", typed(local)], b""),
                           (["checkin", typed(local)], b""), (["get", typed(local)], b"y\ny\n"),
                           (["put", typed(local)], b"y\ny\n"),
                           (["stat_dir", typed(fixture.work)], b""),
                           (["checkin_dir", typed(fixture.work)], b"")):
        local.write_text("local")
        code, calls = fixture.run(words, answers)
        named = fixture.naming(calls, str(fixture.mirror))
        notes.append(f"{words[0]} without the mirror: {len(named)} calls name it")
        if code != 1:
            problems.append(f"{words[0]} without the mirror: exit code {code}, not 1")
        check_group_folder_asked_once(fixture, words[0] + " without the mirror", calls, problems)
        if len(named) != 1:
            problems.append(f"{words[0]} without the mirror: {len(named)} calls name it:\n" +
                            "\n".join(named))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built native vornik")
    args = parser.parse_args()
    if shutil.which("strace") is None:
        print("call counts: strace is missing (scripts/setup installs it)")
        return 1
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-calls-"))
    problems, notes = [], []
    try:
        fixture = Fixture(pathlib.Path(args.program).resolve(), scratch)
        check_walks(fixture, problems, notes)
        check_one_file_commands(fixture, problems, notes)
        check_unreachable_mirror(fixture, problems, notes)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for note in notes:
        print(f"     {note}")
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"call counts: {0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
