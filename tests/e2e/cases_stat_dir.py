"""stat_dir: every held file of a folder tree, and how many are held. The lines of held files
come in the order the file system lists the folders, so they are compared in any order."""

from e2e_case import Case
from sample import CONF

SITES = {"{root}/sites.conf": "{root}\\tree = {mirror}\\tree\n", "{mirror}/tree": None}
TREE = "{root}\\tree"
# alice holds a.txt at both copies; bob holds b.txt at the local copy only; carol holds
# sub\c.txt at the mirror only; d.txt is free. A stray lock file and the folder old.lck are
# never listed, and the empty folder adds nothing.
FILES = {**SITES,
         "{root}/tree/a.txt": "a", "{root}/tree/a.txt.LCK": "alice||alice@example.org",
         "{mirror}/tree/a.txt.LCK": "alice||alice@example.org",
         "{root}/tree/b.txt": "b", "{root}/tree/b.txt.LCK": "bob||bob@example.org",
         "{root}/tree/sub/c.txt": "c", "{mirror}/tree/sub/c.txt.LCK": "carol||",
         "{root}/tree/d.txt": "d", "{root}/tree/gone.txt.LCK": "bob||",
         "{root}/tree/old.lck/x.txt": "x", "{root}/tree/old.lck/x.txt.LCK": "bob||",
         "{root}/tree/empty": None}
A = TREE + "\\a.txt: alice <alice@example.org>\n"
B = TREE + "\\b.txt: bob <bob@example.org> [locked at 1 of 2 copies]\n"
C = TREE + "\\sub\\c.txt: carol [locked at 1 of 2 copies]\n"


def case(name, words, stdout, files=FILES, **kwargs):
    return Case(name, words, conf=CONF, files=files, stdout=stdout, unordered_stdout=True,
                **kwargs)


CASES = [
    case("stat-dir-tree", ["stat_dir", TREE], A + B + C + "\n3 of 4 files checked out, 1 by you.\n",
         expect_files={"{root}/tree/a.txt.LCK": "alice||alice@example.org",
                       "{root}/tree/b.txt.LCK": "bob||bob@example.org",
                       "{mirror}/tree/sub/c.txt.LCK": "carol||",
                       "{root}/tree/gone.txt.LCK": "bob||"}),
    case("stat-dir-others-only", ["stat_dir", TREE + "\\sub"],
         C + "\n1 of 1 files checked out.\n"),
    case("stat-dir-nothing-held", ["stat_dir", TREE],
         "0 of 2 files checked out.\n",
         files={**SITES, "{root}/tree/d.txt": "d", "{root}/tree/e/f.txt": "f"}),
    case("stat-dir-empty-folder", ["stat_dir", TREE + "\\empty"], "0 of 0 files checked out.\n"),
    case("stat-dir-plain-file", ["stat_dir", TREE + "\\b.txt"],
         TREE + "\\b.txt: bob <bob@example.org> [locked at 1 of 2 copies]\n\n"
         "1 of 1 files checked out.\n"),
    case("stat-dir-missing-path", ["stat_dir", TREE + "\\missing"], "{pause}", exit_code=1,
         stderr="User file: File not found.\n"),
    case("stat-dir-without-path", ["stat_dir"], "{pause}", exit_code=1,
         stderr="Not enough arguments.\n"),
    # A folder that cannot be listed is said, the rest is listed, and the run ends with 1.
    case("stat-dir-folder-that-cannot-be-listed", ["stat_dir", TREE],
         TREE + "\\b.txt: bob\n\n1 of 1 files checked out.\n{pause}",
         files={**SITES, "{root}/tree/b.txt": "b", "{root}/tree/b.txt.LCK": "bob||",
                "{mirror}/tree/b.txt.LCK": "bob||", "{root}/tree/s/f.txt": "f"},
         unlistable=["{root}/tree/s"], targets="native", exit_code=1,
         stderr="Could not list folder '" + TREE + "\\s': {why_denied}.\n"),
]
