#!/usr/bin/env python3
"""The folders of src form a stack: each may include only the folders below it (ALLOWED), each
folder above the platform is a library of its own (vornik_FOLDER in src/CMakeLists.txt) that
links only libraries of the folders below it, nothing above the platform calls the host's
file system but through the table a run uses (platform/file_system.h), only src/app ends
the process (src/platform defines how), and only src/app speaks: nothing between the platform
and the app names a stream, prints or pauses (operations return what happened). Fails with the includes and calls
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
    "office": {"config", "platform"},
    "lock": {"tasks", "copy", "office", "config", "platform"},
    "edit": {"copy", "config", "platform"},
    "shell": {"config", "platform"},
    "app": {"lock", "tasks", "copy", "office", "edit", "shell", "config", "platform"},
}
INCLUDE = re.compile(r'^#include "(\w+)/', re.M)
# The host's file-system calls, which only the platform's table of them (platform/file_system)
# may make: everything above reaches files through the table a run uses.
HOST_FILE_CALLS = re.compile(r"\bplatform::(?:stat_path|make_folder|remove_file|remove_if_present|"
                             r"open_file|read_whole_file|read_file_head|identify_file|"
                             r"identify_open_file|status_of_open_file|same_file|create_new_file|"
                             r"copy_in_kernel|flush_to_disk|flush_folder|move_replacing|"
                             r"move_without_replacing|DirectorySearch)\b")
# The calls that end the process, by name.
ENDING = re.compile(r"\b(?:exit_with_pause|exit_program|end_process|std::exit|std::abort|"
                    r"std::quick_exit|_exit)\s*\(")

# What speaks to the user: the streams, printing, the pause.
SPEAKING = re.compile(r"\bstd::(?:cout|cerr|clog|cin|w?ostream|w?istream|w?ostringstream)\b|"
                      r"#include <(?:iostream|ostream|istream)>|\b(?:std::)?(?:printf|puts|fputs|"
                      r"fprintf|putchar)\s*\(|\bplatform::pause\s*\(")


LIBRARY = re.compile(r"target_link_libraries\(vornik_(\w+)\s+(.*?)\)", re.S)


def library_problems():
    """Each folder's library, and what it links."""
    text = (SRC / "CMakeLists.txt").read_text()
    linked = {name: re.findall(r"\bvornik_(\w+)", rest) for name, rest in LIBRARY.findall(text)}
    problems = []
    for folder in ALLOWED:
        if folder in ("platform", "tasks") or folder in linked:
            continue
        problems.append(f"src/CMakeLists.txt: {folder}/ has no library vornik_{folder}")
    for folder, libraries in linked.items():
        if folder not in ALLOWED:
            continue
        for library in libraries:
            below = "platform" if library.startswith("platform_") else library
            if below in ALLOWED and below != folder and below not in ALLOWED[folder]:
                problems.append(f"src/CMakeLists.txt: vornik_{folder} links vornik_{library}, "
                                f"which {folder}/ may not")
    return problems


def main():
    problems = library_problems()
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
        if folder != "platform" and not path.name.endswith("_test.cc"):
            for call in HOST_FILE_CALLS.findall(text):
                problems.append(f"{path.relative_to(SRC)}: calls the host's {call} instead of "
                                "the file-system table")
        if folder not in ("app", "platform") and not path.name.endswith("_test.cc"):
            for call in ENDING.findall(text):
                problems.append(f"{path.relative_to(SRC)}: ends the process ({call.strip()})")
            for spoken in SPEAKING.findall(text):
                problems.append(f"{path.relative_to(SRC)}: speaks to the user ({spoken.strip()}); "
                                "only src/app does")
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"stack: {len(files)} files, {0 if problems else 1} passed, "
          f"{1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
