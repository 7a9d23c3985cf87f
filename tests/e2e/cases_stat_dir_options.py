"""stat_dir's options after the path: since when each lock is held (--age), only this user's
files (--mine), only old locks (--older-than DAYS), JSON for scripts (--json), and the lines
of options it does not know. Times are shown in the run's time zone, here Central European
time with its summer time, given as a POSIX TZ rule (no time zone database needed)."""

from e2e_case import Case
from sample import CONF

TZ = {"TZ": "CET-1CEST,M3.5.0,M10.5.0/3"}
SITES = {"{root}/sites.conf": "{root}\\tree = {mirror}\\tree\n", "{mirror}/tree": None}
TREE = "{root}\\tree"
DAY = 86400
GREEK = "Σχέδιο.txt"


def tree(locks):
    """The tree of cases_stat_dir in small: a.txt held by alice at both copies, b.txt by bob at
    the local copy, sub\\c.txt by carol at the mirror, d.txt free. locks maps each held file
    to the host paths of its lock files, the holder's first."""
    files = {**SITES, "{root}/tree/d.txt": "d"}
    for name, (text, paths) in locks.items():
        files["{root}/tree/" + name] = name
        for path in paths:
            files[path] = text
    return files


LOCKS = {
    "a.txt": ("alice||alice@example.org", ["{root}/tree/a.txt.LCK", "{mirror}/tree/a.txt.LCK"]),
    "b.txt": ("bob||bob@example.org", ["{root}/tree/b.txt.LCK"]),
    "sub/c.txt": ("carol||", ["{mirror}/tree/sub/c.txt.LCK"]),
}
FILES = tree(LOCKS)
# Winter time (+01:00), summer time (+02:00), and a moment whose local date is the next day.
TIMES = {"{root}/tree/a.txt.LCK": 1796907720,     # 2026-12-10 13:02:00 UTC
         "{mirror}/tree/a.txt.LCK": 1796000000,   # older: the holder's lock file counts
         "{root}/tree/b.txt.LCK": 1782894600,     # 2026-07-01 08:30:00 UTC
         "{mirror}/tree/sub/c.txt.LCK": 1736121570}  # 2025-01-05 23:59:30 UTC
A = TREE + "\\a.txt: alice <alice@example.org>"
B = TREE + "\\b.txt: bob <bob@example.org>"
C = TREE + "\\sub\\c.txt: carol"
ONE_OF_TWO = " [locked at 1 of 2 copies]"
SUMMARY = "\n3 of 4 files checked out, 1 by you.\n"
# Lock ages for --older-than, in seconds before the run.
AGES = {"{root}/tree/a.txt.LCK": 2 * DAY, "{mirror}/tree/a.txt.LCK": 40 * DAY,
        "{root}/tree/b.txt.LCK": 9 * DAY + DAY // 2, "{mirror}/tree/sub/c.txt.LCK": 30 * DAY}


def case(name, words, stdout, files=FILES, **kwargs):
    kwargs.setdefault("times", TIMES)
    return Case(name, ["stat_dir", TREE] + words, conf=CONF, files=files, stdout=stdout,
                unordered_stdout=True, env=TZ, **kwargs)


def copies(name, local, mirror):
    return [{"path": "{root_lc}\\tree\\" + name, "locked": local},
            {"path": "{mirror_lc}\\tree\\" + name, "locked": mirror}]


# The JSON of the tree: what the text lines of the "age" case say, entry for entry.
JSON_FILES = [
    {"path": TREE + "\\a.txt", "holder": "alice", "email": "alice@example.org", "yours": True,
     "since": "2026-12-10T14:02:00+01:00", "copies": copies("a.txt", True, True)},
    {"path": TREE + "\\b.txt", "holder": "bob", "email": "bob@example.org", "yours": False,
     "since": "2026-07-01T10:30:00+02:00", "copies": copies("b.txt", True, False)},
    {"path": TREE + "\\sub\\c.txt", "holder": "carol", "email": "", "yours": False,
     "since": "2025-01-06T00:59:30+01:00", "copies": copies("sub\\c.txt", False, True)},
]


def json_document(files, folder=TREE, visited=4, held=3, yours=1, complete=True):
    return {"folder": folder, "files": files, "visited": visited, "checked_out": held,
            "checked_out_by_you": yours, "complete": complete}


def bad(name, words, message):
    """A bad option: one line, the pause, code 1, and every lock file as it was."""
    return case(name, words, "{pause}", exit_code=1, stderr=message + "\n",
                others_unchanged=True)


CASES = [
    case("stat-dir-age", ["--age"],
         A + " since 2026-12-10 14:02\n" + B + " since 2026-07-01 10:30" + ONE_OF_TWO + "\n" +
         C + " since 2025-01-06 00:59" + ONE_OF_TWO + "\n" + SUMMARY),
    # Words that are no options are ignored, as they always were; the summary counts the tree.
    case("stat-dir-mine", ["--mine", "extra"], A + "\n" + SUMMARY),
    case("stat-dir-mine-with-age", ["--age", "--mine"], A + " since 2026-12-10 14:02\n" + SUMMARY),
    case("stat-dir-ignores-other-words", ["extra", "-x"],
         A + "\n" + B + ONE_OF_TWO + "\n" + C + ONE_OF_TWO + "\n" + SUMMARY),
    # More than DAYS whole days: b.txt (9.5 days) and c.txt (30); a.txt's lock counts by its
    # holder's lock file (2 days), not its older one at the mirror.
    case("stat-dir-older-than", ["--older-than", "5"],
         B + ONE_OF_TWO + "\n" + C + ONE_OF_TWO + "\n" + SUMMARY,
         times={}, ages=AGES),
    # Nothing more than 31 days old (not 30: c.txt's 30 days and the moments before the run
    # starts are more than 30), a.txt's 40-day-old lock at the mirror not being its holder's.
    case("stat-dir-older-than-none", ["--older-than", "31"], "3 of 4 files checked out, 1 by you.\n",
         times={}, ages=AGES),
    case("stat-dir-older-than-and-mine", ["--mine", "--older-than", "1"],
         A + "\n" + SUMMARY, times={}, ages=AGES),
    case("stat-dir-json", ["--json"], None, stdout_json=json_document(JSON_FILES)),
    case("stat-dir-json-mine", ["--json", "--mine"], None,
         stdout_json=json_document(JSON_FILES[:1])),
    # A name outside the ANSI code page comes out whole in the JSON, as UTF-8, on both
    # targets.
    case("stat-dir-json-unicode-name", ["--json"], None,
         files={**SITES, "{root}/tree/" + GREEK: "x",
                "{root}/tree/" + GREEK + ".LCK": "bob||".encode("utf-8")},
         times={"{root}/tree/" + GREEK + ".LCK": 1796907720},
         stdout_json=json_document([{"path": TREE + "\\" + GREEK, "holder": "bob",
                                     "email": "", "yours": False,
                                     "since": "2026-12-10T14:02:00+01:00",
                                     "copies": copies(GREEK, True, False)}],
                                   visited=1, held=1, yours=0)),
    # A folder that cannot be listed: its line, the rest as JSON, code 1 and no pause.
    case("stat-dir-json-folder-that-cannot-be-listed", ["--json"], None,
         files={**FILES, "{root}/tree/s/f.txt": "f"}, unlistable=["{root}/tree/s"],
         targets="native", exit_code=1, stderr="Could not list folder '" + TREE + "\\s': "
         "{why_denied}.\n",
         stdout_json=json_document(JSON_FILES, complete=False)),
    bad("stat-dir-unknown-option", ["--bogus"], "Unknown option '--bogus'."),
    bad("stat-dir-unknown-option-after-good-ones", ["--mine", "--Mine"],
        "Unknown option '--Mine'."),
]
for label, words in (("missing", []), ("word", ["five"]), ("negative", ["-1"]),
                     ("fraction", ["1.5"]), ("huge", ["99999999999"])):
    CASES.append(bad(f"stat-dir-older-than-{label}", ["--older-than"] + words,
                     "--older-than needs a number of days."))
