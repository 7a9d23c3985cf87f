#!/usr/bin/env python3
"""The folders of src form a stack: each may include only the folders below it (ALLOWED), and
only src/app ends the process (src/platform defines how). Fails with the includes and calls
that go against it.

    check_stack.py
"""

import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"
# Each folder and the folders it may include, bottom up.
ALLOWED = {
    "platform": set(),
    "tasks": set(),
    "config": {"platform"},
    "copy": {"config", "platform"},
    "lock": {"tasks", "copy", "config", "platform"},
    "edit": {"copy", "config", "platform"},
    "shell": {"config", "platform"},
    "app": {"lock", "tasks", "copy", "edit", "shell", "config", "platform"},
}
INCLUDE = re.compile(r'^#include "(\w+)/', re.M)
# The calls that end the process, by name.
ENDING = re.compile(r"\b(?:exit_with_pause|exit_program|end_process|std::exit|std::abort|"
                    r"std::quick_exit|_exit)\s*\(")


def main():
    problems = []
    files = [path for path in sorted(SRC.rglob("*")) if path.suffix in (".cc", ".h")]
    for path in files:
        folder = path.relative_to(SRC).parts[0]
        if folder not in ALLOWED:
            problems.append(f"{path.relative_to(SRC)}: a folder the stack does not name")
            continue
        text = path.read_text(encoding="utf-8")
        for included in INCLUDE.findall(text):
            # Test files also include the tests' own helpers (tests/doubles, tests/support).
            if included not in ALLOWED:
                continue
            if included != folder and included not in ALLOWED[folder]:
                problems.append(f"{path.relative_to(SRC)}: includes {included}/, which "
                                f"{folder}/ may not")
        if folder not in ("app", "platform") and not path.name.endswith("_test.cc"):
            for call in ENDING.findall(text):
                problems.append(f"{path.relative_to(SRC)}: ends the process ({call.strip()})")
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"stack: {len(files)} files, {0 if problems else 1} passed, "
          f"{1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
