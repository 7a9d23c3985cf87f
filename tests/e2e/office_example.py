#!/usr/bin/env python3
"""Replays the worked two-person example of the release (packaging/example: alice's and
bob's vornik.conf, their site file and steps.txt) and checks that every step prints what
steps.txt shows. Each user gets a program folder of their own with the example's files, the
example's C:\\Work and C:\\Tools\\vornik become folders of that user's, and \\\\server\\share the
shared mirror.

    office_example.py --program build/default/vornik
    office_example.py --program build/windows/vornik.exe --wine build/windows/wine-run
"""

import argparse
import os
import pathlib
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import run_e2e  # noqa: E402  (beside this file)

EXAMPLE = pathlib.Path(__file__).resolve().parents[2] / "packaging" / "example"
STEP = re.compile(r"^(alice|bob)> vornik (.*)$")
ANSWERED = re.compile(r"^(.*\? )(\S)$")
OUTPUT = "    "
WEEK = 7 * 86400


def steps():
    """(user, words, answers, expected standard output) for each step of steps.txt: a line
    "alice> vornik ..." and what it prints indented by four blanks under it (an empty line
    between two such lines is one of them)."""
    result, current, blank = [], None, False
    for line in (EXAMPLE / "steps.txt").read_text().splitlines():
        match = STEP.match(line)
        if match:
            current = [match.group(1), match.group(2).split(" "), "", ""]
            result.append(current)
            blank = False
        elif not line.strip():
            blank = True
        elif not line.startswith(OUTPUT):
            current = None
        elif current is not None:
            if blank:
                current[3] += "\n"
                blank = False
            line = line[len(OUTPUT):]
            answered = ANSWERED.match(line)
            if answered:
                current[2] += answered.group(2) + "\n"
                current[3] += answered.group(1)
            elif line.startswith("Press any key to continue"):
                current[3] += "{pause}"
            else:
                current[3] += line + "\n"
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built vornik or vornik.exe")
    parser.add_argument("--wine", help="wrapper that runs Windows programs under Wine")
    args = parser.parse_args()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-example-"))
    problems, passed = [], 0
    try:
        target = run_e2e.Target(args.program, args.wine, scratch, second_drive=False)
        mirror = scratch / "share"
        (mirror / "drawings").mkdir(parents=True)
        places = {}
        for user in ("alice", "bob"):
            tools, work = scratch / user / "tools", scratch / user / "work"
            (work / "Drawings").mkdir(parents=True)
            if not args.wine:
                # The site table lower-cases the folder; the host tells letter case apart.
                (work / "drawings").symlink_to("Drawings")
            tools.mkdir()
            shutil.copy2(target.program, tools / target.program_name)
            # The example's places, as the user's target spells them, in both letter cases.
            swap = [("C:\\Tools\\vornik", target.spell(tools)), ("C:\\Work", target.spell(work)),
                    ("c:\\work", target.spell(work).lower()),
                    # vornik lists the share's folder as the site table holds it: lower case.
                    ("\\\\server\\share", target.spell(mirror).lower())]
            places[user] = (tools, swap)
            for name in ("sites.conf", user + "/vornik.conf"):
                text = (EXAMPLE / name).read_text()
                for old, new in swap:
                    text = text.replace(old, new)
                (tools / pathlib.Path(name).name).write_text(text)
        # Alice's copy, and the server's, are a week old; bob's is his new work.
        week_ago = time.time() - WEEK
        for path, content in ((scratch / "alice/work/Drawings/Plan.dwg", "alice's old copy\n"),
                              (mirror / "drawings/Plan.dwg", "alice's old copy\n"),
                              (scratch / "bob/work/Drawings/Plan.dwg", "bob's new work\n")):
            path.write_text(content)
            if "old" in content:
                os.utime(path, (week_ago, week_ago))

        for number, (user, words, answers, expected) in enumerate(steps(), 1):
            tools, swap = places[user]

            def spelled(text):
                for old, new in swap:
                    text = text.replace(old, new)
                return text
            result = target.run(target.word0("backslash", tools), [spelled(w) for w in words],
                                answers.encode(), tools, tools)
            actual = run_e2e.normalise(result.stdout)
            wanted = spelled(expected)
            if (result.returncode, actual, result.stderr) == (0, wanted, b""):
                passed += 1
                print(f"ok   {number}: {user}> vornik {' '.join(words)}")
            else:
                problems.append(number)
                print(f"FAIL {number}: {user}> vornik {' '.join(words)}\n"
                      f"       expected {wanted!r}, exit code 0\n"
                      f"       got {actual!r}, {result.stderr!r}, exit code {result.returncode}")
        if (scratch / "alice/work/Drawings/Plan.dwg").read_text() != "bob's new work\n":
            problems.append("alice's copy")
            print("FAIL alice's copy is not bob's work")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"office example: {passed} passed, {len(problems)} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
