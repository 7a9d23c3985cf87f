"""A mirror folder of the site file that cannot be reached (a share that is down, a drive letter
not mapped: here drive Q:, natively a folder that does not exist): every command names it on
one line, "Could not reach '<folder>'.", in place of the lines of every copy under it, goes on
with the copies it can reach, and ends with code 1. A copy it cannot reach is never taken for
a copy without a lock.

The cases of the commands that change files stand in cases_faults.py; here are the reports,
the walks, and what stays as it was: a folder that is there without the file's sub-folder."""

from e2e_case import Case
from sample import ALICE_LOCK, CONF, LISTED_LOCAL, LOCAL, LOCAL_LOCK, MIRROR, PLAN

BOB_LOCK = "bob||bob@example.org"
# The working folder, a mirror that is there, and one that is not.
SITES = "{root}\\work = {mirror}\\work = Q:\\work\n"
TWO_MIRRORS = {"{root}/sites.conf": SITES, LOCAL: "plan\n", MIRROR: "plan\n"}
NOT_REACHED = "Could not reach 'q:\\work'.\n"
LISTED = ("\nAll Associated Files:\n  " + LISTED_LOCAL + "\n  {mirror_lc}\\work\\Plan.TXT\n"
          "  q:\\work\\Plan.TXT\n")


def stat_report(held):
    return "File: " + PLAN + "\nChecked Out: " + held + "\n" + LISTED


TREE = "{root}\\work"
OTHER = "{root}/work/Other.TXT"
OTHER_MIRROR = "{mirror}/work/Other.TXT"

CASES = [
    # No lock where the file could be seen, and one folder not seen at all: nobody can say.
    Case("unreachable-stat-no-lock-found", ["stat", PLAN], conf=CONF, files=TWO_MIRRORS,
         exit_code=1, stdout=stat_report("Unknown") + "{pause}", stderr=NOT_REACHED),
    Case("unreachable-stat-held", ["stat", PLAN], conf=CONF,
         files={**TWO_MIRRORS, MIRROR + ".LCK": BOB_LOCK}, exit_code=1,
         stdout=stat_report("Yes\nOwner Name: bob\nOwner Email: bob@example.org") + "{pause}",
         stderr=NOT_REACHED),
    # A group folder that is there but lacks the file's sub-folder is no unreachable folder.
    Case("unreachable-stat-folder-there-without-sub-folder", ["stat", "{root}\\work\\sub\\a.txt"],
         conf=CONF, files={"{root}/sites.conf": "{root}\\work = {mirror}\\work\n",
                           "{root}/work/sub/a.txt": "a", "{mirror}/work": None},
         stdout="File: {root}\\work\\sub\\a.txt\nChecked Out: No\n\nAll Associated Files:\n"
                "  {root_lc}\\work\\sub\\a.txt\n  {mirror_lc}\\work\\sub\\a.txt\n"),
    # checkout makes the sub-folder there (cases_new_folders.py).
    Case("unreachable-checkout-folder-there-without-sub-folder",
         ["checkout", "{root}\\work\\sub\\a.txt"], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = {mirror}\\work\n",
                "{root}/work/sub/a.txt": "a", "{mirror}/work": None},
         expect_files={"{root}/work/sub/a.txt.LCK": ALICE_LOCK,
                       "{mirror}/work/sub/a.txt.LCK": ALICE_LOCK}),
    # checkin of a file with no lock found: not "already checked in" while a folder was away.
    Case("unreachable-checkin-no-lock-found", ["checkin", PLAN], conf=CONF, files=TWO_MIRRORS,
         exit_code=1, stdout="{pause}", stderr=NOT_REACHED),
    # Another user's lock at the reachable mirror: asked as always, released where reachable.
    Case("unreachable-checkin-other-holder", ["checkin", PLAN], conf=CONF,
         files={**TWO_MIRRORS, MIRROR + ".LCK": BOB_LOCK}, stdin="y\n", exit_code=1,
         stdout="File is checked out by 'bob', checkin anyway? {pause}", stderr=NOT_REACHED,
         expect_files={MIRROR + ".LCK": None}),
    # The walks name the folder once, however many files have copies under it.
    Case("unreachable-stat-dir", ["stat_dir", TREE], conf=CONF,
         files={**TWO_MIRRORS, OTHER: "o", OTHER_MIRROR: "o", LOCAL_LOCK: ALICE_LOCK,
                MIRROR + ".LCK": ALICE_LOCK},
         exit_code=1, stdout=TREE + "\\Plan.TXT: alice <alice@example.org>\n\n"
                                    "1 of 2 files checked out, 1 by you.\n{pause}",
         stderr=NOT_REACHED),
    Case("unreachable-stat-dir-json", ["stat_dir", TREE, "--json"], conf=CONF,
         files={**TWO_MIRRORS, OTHER: "o", LOCAL_LOCK: ALICE_LOCK}, exit_code=1, stdout=None,
         times={LOCAL_LOCK: 1780000000}, env={"TZ": "UTC0"},
         stdout_json={"folder": TREE, "files": [{
             "path": TREE + "\\Plan.TXT", "holder": "alice", "email": "alice@example.org",
             "yours": True, "since": "2026-05-28T20:26:40+00:00", "copies": [
                 {"path": LISTED_LOCAL, "locked": True},
                 {"path": "{mirror_lc}\\work\\Plan.TXT", "locked": False},
                 {"path": "q:\\work\\Plan.TXT", "locked": None}]}],
             "visited": 2, "checked_out": 1, "checked_out_by_you": 1,
             "unreachable": ["q:\\work"], "complete": False},
         stderr=NOT_REACHED),
    Case("unreachable-checkin-dir", ["checkin_dir", TREE], conf=CONF,
         files={**TWO_MIRRORS, OTHER: "o", OTHER_MIRROR: "o", LOCAL_LOCK: ALICE_LOCK,
                MIRROR + ".LCK": ALICE_LOCK, OTHER_MIRROR + ".LCK": BOB_LOCK},
         stdin="n\n", exit_code=1,
         stdout="File is checked out by 'bob', checkin anyway?\n"
                "[Y]es, [N]o, Yes to [A]ll, N[O] to All: Skipping...\n\n{pause}",
         unordered_stdout=True, stderr=NOT_REACHED,
         expect_files={LOCAL_LOCK: None, MIRROR + ".LCK": None, OTHER_MIRROR + ".LCK": BOB_LOCK}),
]
