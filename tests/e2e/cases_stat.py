"""The file stage (site table, file record, dispatch) and the stat report."""

from e2e_case import Case

from sample import CONF, FILES, LISTED_LOCAL, LISTED_MIRROR, LOCAL_LOCK, MIRROR_LOCK, PLAN

COPIES = "All Associated Files:\n  " + LISTED_LOCAL + "\n  " + LISTED_MIRROR + "\n"
FREE = "File: " + PLAN + "\nChecked Out: No\n\n" + COPIES


def held(name, email):
    return ("File: " + PLAN + "\nChecked Out: Yes\nOwner Name: " + name + "\nOwner Email: "
            + email + "\n\n" + COPIES)


def stat_case(name, stdout, files=None, words=None, conf=CONF, **kwargs):
    return Case(name, words or ["stat", PLAN], conf=conf, files=FILES if files is None else files, stdout=stdout,
                **kwargs)


SITES_MISSING = ("Site config: File not found.\n\n"
                 "Make sure you have edited vornik.conf and sites.conf exists.\n")

CASES = [
    stat_case("stat-free-file", FREE,
              expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None, "{root}/work/Plan.TXT": "plan\n"}),
    stat_case("stat-held-file", held("alice", "alice@example.org"),
              files={**FILES, LOCAL_LOCK: "alice||alice@example.org",
                     MIRROR_LOCK: "alice||alice@example.org"},
              expect_files={LOCAL_LOCK: "alice||alice@example.org",
                            MIRROR_LOCK: "alice||alice@example.org"}),
    stat_case("stat-lock-only-at-mirror", held("bob", "bob@example.org"),
              files={**FILES, MIRROR_LOCK: "bob||bob@example.org"},
              expect_files={LOCAL_LOCK: None, MIRROR_LOCK: "bob||bob@example.org"}),
    stat_case("stat-first-lock-in-list-order-names-holder", held("bob", ""),
              files={**FILES, LOCAL_LOCK: "bob||", MIRROR_LOCK: "carol||carol@example.org"}),
    stat_case("stat-lock-written-by-hand", held("bob\n", "bob\n"),
              files={**FILES, MIRROR_LOCK: "bob\r\n"}),
    stat_case("stat-lock-that-is-a-folder", held("", ""), files={**FILES, LOCAL_LOCK: None}),
    # The site file may spell the folders in any letter case; the copies are listed as the
    # site table keeps them (lower case), each followed by the rest of the path as typed.
    stat_case("stat-site-file-in-other-letter-case", FREE,
              files={**FILES, "{root}/sites.conf": "{root_uc}\\WORK = {mirror_uc}\\WORK\n"}),
    # Every level of the path is looked up, the deepest first.
    stat_case("stat-nested-groups",
              "File: {root}\\work\\docs\\a.txt\nChecked Out: Yes\nOwner Name: bob\n"
              "Owner Email: \n\nAll Associated Files:\n"
              "  {root_lc}\\work\\docs\\a.txt\n  {mirror_lc}\\docs\\a.txt\n"
              "  {root_lc}\\work\\docs\\a.txt\n  {mirror_lc}\\work\\docs\\a.txt\n",
              files={"{root}/sites.conf": "{root}\\work = {mirror}\\work\n"
                                          "{root}\\work\\docs = {mirror}\\docs\n",
                     "{root}/work/docs/a.txt": "a", "{mirror}/docs/a.txt.LCK": "bob||",
                     "{mirror}/work": None},
              words=["stat", "{root}\\work\\docs\\a.txt"]),
    stat_case("stat-folder-in-no-group",
              "File: " + PLAN + "\nChecked Out: No\n\nAll Associated Files:\n  " + PLAN + "\n",
              files={**FILES, "{root}/sites.conf": "# nothing mirrored yet\n"}),
    # Only the backslash separates levels: a path with forward slashes is never looked up.
    stat_case("stat-forward-slashes",
              "File: {root_fs}/work/Plan.TXT\nChecked Out: No\n\nAll Associated Files:\n"
              "  {root_fs}/work/Plan.TXT\n",
              files={**FILES, MIRROR_LOCK: "bob||"}, words=["stat", "{root_fs}/work/Plan.TXT"]),

    # What the file stage reports before any command runs.
    stat_case("stat-directory", "{pause}", words=["stat", "{root}\\work"], exit_code=1,
              stderr="User file: The path specified is a directory.\n"),
    stat_case("stat-missing-path", "{pause}", words=["stat", "{root}\\work\\Missing.TXT"],
              exit_code=1, stderr="User file: File not found.\n"),
    stat_case("unknown-word-with-existing-file", "{pause}", words=["frobnicate", PLAN],
              exit_code=1, stderr="Unknown command.\n"),
    stat_case("unknown-word-with-missing-path", "{pause}",
              words=["frobnicate", "{root}\\work\\Missing.TXT"], exit_code=1,
              stderr="User file: File not found.\n"),
    stat_case("unknown-word-with-directory", "{pause}", words=["frobnicate", "{root}\\work"],
              exit_code=1, stderr="User file: The path specified is a directory.\n"),
    stat_case("command-words-are-case-sensitive", "{pause}", words=["STAT", PLAN], exit_code=1,
              stderr="Unknown command.\n"),
    stat_case("site-file-missing", "{pause}", files={"{root}/work/Plan.TXT": "plan\n"},
              exit_code=1, stderr=SITES_MISSING),
    stat_case("site-file-named-otherwise-still-hints-sites-conf", "{pause}",
              conf=CONF.replace("sites.conf", "mirrors.txt"), exit_code=1,
              stderr=SITES_MISSING),
    stat_case("site-file-keys-missing", "{pause}", conf="VRN_USER = alice\n", exit_code=1,
              stderr=SITES_MISSING),
    stat_case("site-file-that-is-a-folder", "{pause}",
              files={**FILES, "{root}/sites.conf": None, "{root}/sites.conf/x": "x"},
              exit_code=1, stderr=SITES_MISSING),
    # The site file is looked for before the path: a missing path with a missing site file
    # gives the site-file report.
    stat_case("site-file-reported-before-the-path", "{pause}", files={},
              words=["stat", "{root}\\work\\Missing.TXT"], exit_code=1, stderr=SITES_MISSING),
    # The site-file path is the folder, one backslash and the name, not normalised: a folder
    # setting that ends in a backslash gives two, which Windows reads as one.
    stat_case("site-folder-with-trailing-backslash", FREE,
              conf=CONF.replace("VRN_CONFIG_DIR = {root}", "VRN_CONFIG_DIR = {root}\\")),
    stat_case("stat-on-second-drive-program", FREE, program_dir="{mirror}/tools"),
]
