#!/usr/bin/env python3
"""Renders the user guide as the release zip carries it (packaging/render_guide.py) and checks
that it tells of every command word of the program (the rows of src/app/command_table.cc)
and of every option of stat_dir (src/app/stat_dir_options.cc), each in code type; and that
its table of what to do when something goes wrong has a row for each failure line of the
program (src/app/failure_lines.h), which in turn holds every failure line that a case of the
end-to-end suite expects. Run with the Python that has python3-markdown (Debian's
/usr/bin/python3).

    check_guide.py
"""

import html
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(REPO / "packaging"))
sys.path.insert(0, str(REPO / "tests" / "e2e"))
import render_guide  # noqa: E402
import run_e2e  # noqa: E402

WHAT_TO_DO = "### What you see, and what to do"


def failure_lines():
    text = (REPO / "src" / "app" / "failure_lines.h").read_text()
    return re.findall(r'^\s*"(.*)",$', text, re.M)


def pattern_of(line):
    """A failure line as a pattern: "..." (and a case's {placeholder}) stands for any text."""
    return re.compile(".*".join(re.escape(part) for part in line.split("...")) + r"\Z")


def failure_problems():
    """What the guide's table or the program's list of failure lines lacks."""
    problems = []
    lines = failure_lines()
    if len(lines) < 20:
        return [f"could not read the failure lines: {lines}"]
    guide = (REPO / "docs" / "guide.md").read_text()
    section = guide[guide.index(WHAT_TO_DO):]
    section = section[:section.index("\n#", len(WHAT_TO_DO))]
    shown = set()
    for row in section.splitlines():
        if row.startswith("| "):
            shown.update(re.findall(r"`([^`]+)`", row.split(" | ")[0]))
    problems += [f"the guide's table has no row for {line!r}" for line in lines
                 if line not in shown]
    patterns = [pattern_of(line) for line in lines]
    for case in run_e2e.load_cases():
        if not isinstance(case.stderr, str):
            continue
        for line in re.sub(r"\{\w+\}", "...", case.stderr).splitlines():
            if line and not any(p.match(line) for p in patterns):
                problems.append(f"case {case.name} expects a failure line that "
                                f"src/app/failure_lines.h lacks: {line!r}")
    return problems


def main():
    page = render_guide.render()
    table = (REPO / "src" / "app" / "command_table.cc").read_text()
    words = re.findall(r'^\s*\{"([^"]+)", \d+, CommandStage::', table, re.M)
    options = re.findall(r'word == "(--[^"]+)"',
                         (REPO / "src" / "app" / "stat_dir_options.cc").read_text())
    problems = []
    if len(words) < 10 or len(options) < 4:
        problems.append(f"could not read the program's words: {words} {options}")
    codes = [html.unescape(code) for code in re.findall(r"<code>(.*?)</code>", page, re.S)]
    for word in words + options:
        if not any(re.search(r"(?<![\w-])" + re.escape(word) + r"(?![\w-])", code)
                   for code in codes):
            problems.append(f"the guide never shows {word!r} in code type")
    problems += failure_problems()
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"guide: {len(words)} command words, {len(options)} options and "
          f"{len(failure_lines())} failure lines checked, {len(problems)} missing")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
