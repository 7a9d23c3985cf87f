"""The user guide (or another page of docs/, such as the release notes) as one HTML page:
through Python-Markdown (Debian's python3-markdown), its headings with the ids that the
guide's table of contents links to, with the style sheet packaging/guide.css inside it, so
that the page needs no other file.

    render_guide.py [OUTPUT] [SOURCE]   writes the page of SOURCE (docs/guide.md) to OUTPUT,
                                        or prints it
"""

import html
import pathlib
import re
import sys

import markdown

REPO = pathlib.Path(__file__).resolve().parent.parent


def render(source=REPO / "docs" / "guide.md"):
    text = pathlib.Path(source).read_text(encoding="utf-8")
    body = markdown.markdown(text, extensions=["tables", "fenced_code", "toc"],
                             output_format="html")
    title = re.search(r"^# (.+)$", text, re.M).group(1)
    style = (REPO / "packaging" / "guide.css").read_text(encoding="utf-8")
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(title)}</title>\n<style>\n{style}</style>\n</head>\n"
            f"<body>\n{body}\n</body>\n</html>\n")


if __name__ == "__main__":
    page = render(*sys.argv[2:3])
    if len(sys.argv) > 1 and sys.argv[1] != "-":
        pathlib.Path(sys.argv[1]).write_text(page, encoding="utf-8")
    else:
        sys.stdout.write(page)
