#!/usr/bin/env python3
"""Renders the user guide as the release zip carries it (packaging/render_guide.py) and checks
that it tells of every command word of the program (the rows of src/app/command_table.cc)
and of every option of stat_dir (src/app/stat_dir_options.cc), each in code type. Run with
the Python that has python3-markdown (Debian's /usr/bin/python3).

    check_guide.py
"""

import html
import pathlib
import re
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent.parent
sys.path.insert(0, str(REPO / "packaging"))
import render_guide  # noqa: E402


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
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"guide: {len(words)} command words and {len(options)} options checked, "
          f"{len(problems)} missing")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
