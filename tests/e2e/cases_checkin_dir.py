"""checkin_dir: the walk over a tree, releasing this user's files silently and asking about
other holders' files, with answers for all that hold for one folder.

Where the order in which a folder is listed would matter, the expectations hold for every
order: the questions name the holder, not the file, and counts say how many files stay held."""

from e2e_case import Case
from sample import CONF

SITES = {"{root}/sites.conf": "{root}\\tree = {mirror}\\tree\n", "{mirror}/tree": None}
TREE = "{root}\\tree"
ASK = ("File is checked out by '{holder}', checkin anyway?\n"
       "[Y]es, [N]o, Yes to [A]ll, N[O] to All: ")
BOB = ASK.replace("{holder}", "bob")
RELEASED = BOB + "\n"        # after y or a, and after o (which keeps it)
SKIPPED = BOB + "Skipping...\n\n"
LIST_ERROR = "An error occurred trying to open the directory structure.\n"


def bob_holds(*names):
    """Files of the tree, each with bob's lock file beside it."""
    files = dict(SITES)
    for name in names:
        files[f"{{root}}/tree/{name}"] = "content"
        files[f"{{root}}/tree/{name}.LCK"] = "bob||bob@example.org"
    return files


def case(name, stdin, stdout, files, words=None, **kwargs):
    return Case(name, words or ["checkin_dir", TREE + "\\d"], conf=CONF, files=files,
                stdin=stdin, stdout=stdout, **kwargs)


THREE = bob_holds("d/f1.txt", "d/f2.txt", "d/f3.txt")
HELD_IN_D = "{root}/tree/d/*.LCK"

CASES = [
    # This user's files go without a word, at every copy; free files and stray lock files
    # are left as they are.
    case("checkin-dir-own-files-silently", "", "",
         {**SITES, "{root}/tree/a.txt": "a", "{root}/tree/a.txt.LCK": "alice||",
          "{root}/tree/sub/b.txt": "b", "{mirror}/tree/sub/b.txt.LCK": "alice||x",
          "{root}/tree/c.txt": "c", "{root}/tree/gone.txt.LCK": "alice||"},
         words=["checkin_dir", TREE],
         expect_files={"{root}/tree/a.txt.LCK": None, "{mirror}/tree/sub/b.txt.LCK": None,
                       "{root}/tree/gone.txt.LCK": "alice||", "{root}/tree/c.txt": "c",
                       "{root}/tree/c.txt.LCK": None}),
    case("checkin-dir-yes-to-all", "a\n", RELEASED, THREE, expect_count={HELD_IN_D: 0}),
    case("checkin-dir-no-to-all", "o\n", RELEASED, THREE, expect_count={HELD_IN_D: 3}),
    case("checkin-dir-upper-case-answers-for-all", "A\n", RELEASED, THREE,
         expect_count={HELD_IN_D: 0}),
    case("checkin-dir-y-n-y", "y\nn\ny\n", RELEASED + SKIPPED + RELEASED, THREE,
         expect_count={HELD_IN_D: 1}),
    # "yes" answers y, e and s.
    case("checkin-dir-yes-typed", "yes\n", RELEASED + SKIPPED + SKIPPED, THREE,
         expect_count={HELD_IN_D: 2}),
    case("checkin-dir-end-of-input", "", SKIPPED * 3, THREE, expect_count={HELD_IN_D: 3}),
    # An answer for all covers its own folder only: a sub-folder asks again, and so does the
    # parent after the sub-folder (whichever of the two is listed first).
    case("checkin-dir-answer-for-all-stays-in-its-folder", "a\nn\n", RELEASED + SKIPPED,
         bob_holds("d/f1.txt", "d/s/f2.txt"), expect_count={"{root}/tree/d/**/*.LCK": 1}),
    # Lock files are never offered, in any letter case, and a folder named so is not entered.
    case("checkin-dir-lock-files-never-offered", "y\n", RELEASED,
         {**bob_holds("d/report.doc"), "{root}/tree/d/REPORT2.DOC.lck": "bob||",
          "{root}/tree/d/old.lck/x.txt": "x", "{root}/tree/d/old.lck/x.txt.LCK": "bob||"},
         expect_files={"{root}/tree/d/report.doc.LCK": None,
                       "{root}/tree/d/REPORT2.DOC.lck": "bob||",
                       "{root}/tree/d/old.lck/x.txt.LCK": "bob||"}),
    # A lock file beside the copy at the mirror, outside the walked tree, is enough.
    case("checkin-dir-held-only-at-mirror", "y\n", RELEASED,
         {**SITES, "{root}/tree/d/a.txt": "a", "{mirror}/tree/d/a.txt.LCK": "bob||"},
         expect_files={"{mirror}/tree/d/a.txt.LCK": None}),
    # A lock file that cannot be removed is said; the walk goes on and the run ends with 1.
    case("checkin-dir-lock-that-cannot-be-removed", "y\n",
         ASK.replace("{holder}", "") + "\n{pause}",
         {**SITES, "{root}/tree/d/a.txt": "a", "{root}/tree/d/a.txt.LCK/inside": "x"},
         exit_code=1, stderr="Could not remove lock file '{root_lc}\\tree\\d\\a.txt.LCK': "
                                   "{why_is_folder}.\n"),

    # What cannot be walked.
    # A walk that could not list a folder is a failure (code 1), though files released before
    # stay released.
    case("checkin-dir-on-a-file", "", "{pause}",
         {**bob_holds("d/f1.txt")}, words=["checkin_dir", TREE + "\\d\\f1.txt"],
         exit_code=1, stderr=LIST_ERROR, expect_files={"{root}/tree/d/f1.txt.LCK": "bob||bob@example.org"}),
    case("checkin-dir-missing-path", "", "{pause}", SITES, words=["checkin_dir", TREE + "\\no"],
         exit_code=1, stderr="User file: File not found.\n"),
    case("checkin-dir-folder-that-cannot-be-listed", "", "{pause}",
         {**SITES, "{root}/tree/d/s/f.txt": "f"}, unlistable=["{root}/tree/d/s"],
         targets="native", exit_code=1, stderr=LIST_ERROR),
    # A link back up the tree is not followed round: the walk ends normally.
    case("checkin-dir-link-loop", "", "",
         {**SITES, "{root}/tree/d/s/f.txt": "f", "{root}/tree/d/s/f.txt.LCK": "alice||"},
         links={"{root}/tree/d/s/up": "{root}/tree/d"},
         expect_files={"{root}/tree/d/s/f.txt.LCK": None}),
    # A name with a character outside Latin-1 is reached through the system's code page.
    case("checkin-dir-name-with-en-dash", "y\n", RELEASED, bob_holds("d/report \u2013 final.txt"),
         targets="wine", expect_files={"{root}/tree/d/report \u2013 final.txt.LCK": None}),
]
