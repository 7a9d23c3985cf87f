"""Faults under every command that changes files: a mirror that cannot be reached, a mirror
that cannot be written (or a read-only folder), a disk that fills up in the middle of a copy, and a file that turns
into a folder while a question waits.

Each time no file changes but as the command means it to, no temporary file stays behind
(the runner checks that for every case), every failure is named on standard error and the run
ends with exit code 1 after the pause. The suite may run as root, where permission bits bind
nobody: most faults are paths that cannot work and a limit on the size of a file, and the
read-only folders are tested natively with the program run as an unprivileged user."""

import pathlib

from e2e_case import Case
from sample import (ALICE_LOCK, CONF, EDITOR_CONF, FILES, GET_AGAIN, GET_WARNING, LISTED_LOCAL,
                    LISTED_MIRROR, LOCAL, LOCAL_LOCK, MIRROR, MIRROR_LOCK, PLAN, PUT_WARNING)

KIB = 1024
OVERRIDE = "File is checked out by 'bob', override checkout? "
CHECKIN_ASK = "File is checked out by 'bob', checkin anyway? "
DIR_ASK = ("File is checked out by 'bob', checkin anyway?\n"
           "[Y]es, [N]o, Yes to [A]ll, N[O] to All: ")
BOB_LOCK = "bob||bob@example.org"
EDITED = PLAN + "\nmarker\n"

# put and get name their source as the file system reaches it: typed in lower case, the local
# file has one spelling on every target.
LC_PLAN = "{root_lc}\\work\\plan.txt"
LC_LOCAL = "{root}/work/plan.txt"
LC_MIRROR = "{mirror}/work/plan.txt"
LC_SITES = {"{root}/sites.conf": FILES["{root}/sites.conf"]}

# A mirror on a drive that is not there (natively: a folder that does not exist).
UNREACHABLE_SITES = {"{root}/sites.conf": "{root}\\work = Q:\\work\n"}
NOT_REACHED = "Could not reach 'q:\\work'.\n"
# A file where the mirror's folder should be: nothing can be written into it.
BLOCKED = "not a folder"
BLOCKED_MIRROR = {"{mirror}/work": BLOCKED}


# The lines of failed calls end in the system's reason: why names it (run_e2e.SYSTEM_ERRORS).
def write_failed(lock, why):
    return f"Could not write lock file '{lock}': {{why_{why}}}.\n"


def remove_failed(lock, why):
    return f"Could not remove lock file '{lock}': {{why_{why}}}.\n"


def copy_failed(source, destination, why):
    return f"Could not copy '{source}' to '{destination}': {{why_{why}}}.\n"


def folder_in_place_of(name):
    """What turns a file into a folder with a file in it (so that it cannot be removed),
    while the program waits for an answer."""
    def act(host):
        path = pathlib.Path(name.format(**host))
        path.unlink()
        (path / "inside").mkdir(parents=True)
        (path / "inside" / "kept.txt").write_text("kept")
    return act


def folder_with_file(name):
    """A folder with a file in it, where a file should be: it can be neither written nor
    removed (and must still be there, whole, after the run)."""
    return {name + "/inside/kept.txt": "kept"}


# Each names the folder that is not there once, in place of a line for each of its copies,
# does what it can at the copies it reaches, and ends with code 1 (cases_unreachable.py has
# the reports and walks).
UNREACHABLE = [
    Case("fault-unreachable-mirror-checkout", ["checkout", PLAN], conf=CONF,
         files={**UNREACHABLE_SITES, LOCAL: "plan\n"}, exit_code=1, stdout="{pause}",
         stderr=NOT_REACHED, expect_files={LOCAL: "plan\n", LOCAL_LOCK: ALICE_LOCK}),
    Case("fault-unreachable-mirror-edit", ["edit", PLAN], conf=EDITOR_CONF,
         files={**UNREACHABLE_SITES, LOCAL: "plan\n"}, exit_code=1, stdout="{pause}",
         stderr=NOT_REACHED, expect_files={LOCAL: "plan\n", LOCAL_LOCK: ALICE_LOCK},
         expect_text={"{root}/editor.log": EDITED}),
    # The local lock goes; whether one stands at the mirror nobody knows: run it again later.
    Case("fault-unreachable-mirror-checkin", ["checkin", PLAN], conf=CONF,
         files={**UNREACHABLE_SITES, LOCAL: "plan\n", LOCAL_LOCK: ALICE_LOCK}, exit_code=1,
         stdout="{pause}", stderr=NOT_REACHED, expect_files={LOCAL: "plan\n", LOCAL_LOCK: None}),
    Case("fault-unreachable-mirror-checkin-dir", ["checkin_dir", "{root}\\work"], conf=CONF,
         files={**UNREACHABLE_SITES, LOCAL: "plan\n", LOCAL_LOCK: ALICE_LOCK,
                "{root}/work/other.txt": "o"}, exit_code=1, stdout="{pause}",
         stderr=NOT_REACHED,
         expect_files={LOCAL: "plan\n", LOCAL_LOCK: None, "{root}/work/other.txt": "o"}),
    # No remote copy can be reached at all: nothing to ask about a second time.
    Case("fault-unreachable-mirror-get", ["get", PLAN], conf=CONF,
         files={**UNREACHABLE_SITES, LOCAL: "plan\n"}, stdin="y\ny\n", exit_code=1,
         stdout=GET_WARNING + "{pause}", stderr=NOT_REACHED, expect_files={LOCAL: "plan\n"}),
    Case("fault-unreachable-mirror-put", ["put", LC_PLAN], conf=CONF,
         files={**UNREACHABLE_SITES, LC_LOCAL: "plan\n"}, stdin="y\n", exit_code=1,
         stdout=PUT_WARNING + "{pause}", stderr=NOT_REACHED, expect_files={LC_LOCAL: "plan\n"}),
    # Told yes twice, get finds no copy at the mirror it can reach, and says so.
    Case("fault-no-remote-copy-get", ["get", PLAN], conf=CONF,
         files={**LC_SITES, LOCAL: "plan\n", "{mirror}/work": None}, stdin="y\ny\n", exit_code=1,
         stdout=GET_WARNING + GET_AGAIN + "{pause}",
         stderr="Could not find a remote copy of '" + PLAN + "'.\n",
         expect_files={LOCAL: "plan\n"}),
    # One mirror reached, one not: the one reached gets its copy, the other is named.
    Case("fault-one-unreachable-mirror-put", ["put", LC_PLAN], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = Q:\\work = {mirror}\\work\n",
                LC_LOCAL: "new\n", LC_MIRROR: "old\n"},
         ages={LC_LOCAL: 10, LC_MIRROR: 100}, stdin="y\n", exit_code=1,
         stdout=PUT_WARNING + "{pause}", stderr=NOT_REACHED,
         expect_files={LC_LOCAL: "new\n", LC_MIRROR: "new\n"}),
]

NOT_WRITABLE = [
    Case("fault-blocked-mirror-edit", ["edit", PLAN], conf=EDITOR_CONF,
         files={**LC_SITES, LOCAL: "plan\n", **BLOCKED_MIRROR}, exit_code=1, stdout="{pause}",
         stderr=write_failed(LISTED_MIRROR + ".LCK", "no_folder"),
         expect_files={LOCAL_LOCK: ALICE_LOCK, "{mirror}/work": BLOCKED},
         expect_text={"{root}/editor.log": EDITED}),
    # A lock at the mirror that is a folder with a file in it: the override takes what it can.
    Case("fault-mirror-lock-is-a-folder-checkout", ["checkout", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: BOB_LOCK, **folder_with_file(MIRROR_LOCK)}, stdin="y\n",
         exit_code=1, stdout=OVERRIDE + "{pause}",
         stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder")
                + write_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: ALICE_LOCK, **folder_with_file(MIRROR_LOCK), LOCAL: "plan\n",
                       MIRROR: "plan\n"}),
    Case("fault-mirror-lock-is-a-folder-checkin", ["checkin", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: ALICE_LOCK, **folder_with_file(MIRROR_LOCK)}, exit_code=1,
         stdout="{pause}", stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: None, **folder_with_file(MIRROR_LOCK)}),
    # The walk goes on past a lock it cannot remove, and says so at the end.
    Case("fault-mirror-lock-is-a-folder-checkin-dir", ["checkin_dir", "{root}\\work"],
         conf=CONF, files={**FILES, LOCAL_LOCK: ALICE_LOCK, **folder_with_file(MIRROR_LOCK),
                           "{root}/work/b.txt": "b", "{root}/work/b.txt.LCK": ALICE_LOCK},
         exit_code=1, stdout="{pause}", stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: None, **folder_with_file(MIRROR_LOCK),
                       "{root}/work/b.txt.LCK": None, "{root}/work/b.txt": "b"}),
    # One mirror cannot be written: the others still get their copies.
    Case("fault-one-blocked-mirror-put", ["put", LC_PLAN], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = {mirror}\\work = {mirror}\\blocked\n",
                LC_LOCAL: "new\n", LC_MIRROR: "old\n", "{mirror}/blocked": BLOCKED},
         ages={LC_LOCAL: 10, LC_MIRROR: 100}, stdin="y\n", exit_code=1,
         stdout=PUT_WARNING + "{pause}",
         stderr=copy_failed(LC_PLAN, "{mirror_lc}\\blocked\\plan.txt", "no_folder"),
         expect_files={LC_LOCAL: "new\n", LC_MIRROR: "new\n", "{mirror}/blocked": BLOCKED}),
]

# A read-only mirror folder, as on a share one may only read: natively, the program runs as an
# unprivileged user for these.
READ_ONLY_MIRROR = ["{mirror}/work"]
READ_ONLY = [
    Case("fault-read-only-mirror-checkout", ["checkout", PLAN], conf=CONF, files=FILES,
         read_only=READ_ONLY_MIRROR, exit_code=1, stdout="{pause}",
         stderr=write_failed(LISTED_MIRROR + ".LCK", "denied"),
         expect_files={LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: None}),
    Case("fault-read-only-mirror-edit", ["edit", PLAN], conf=EDITOR_CONF, files=FILES,
         read_only=READ_ONLY_MIRROR, exit_code=1, stdout="{pause}",
         stderr=write_failed(LISTED_MIRROR + ".LCK", "denied"),
         expect_files={LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: None},
         expect_text={"{root}/editor.log": EDITED}),
    Case("fault-read-only-mirror-checkin", ["checkin", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK},
         read_only=READ_ONLY_MIRROR, exit_code=1, stdout="{pause}",
         stderr=remove_failed(LISTED_MIRROR + ".LCK", "denied"),
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: ALICE_LOCK}),
    Case("fault-read-only-mirror-checkin-dir", ["checkin_dir", "{root}\\work"], conf=CONF,
         files={**FILES, LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK},
         read_only=READ_ONLY_MIRROR, exit_code=1, stdout="{pause}",
         stderr=remove_failed(LISTED_MIRROR + ".LCK", "denied"),
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: ALICE_LOCK}),
    Case("fault-read-only-mirror-put", ["put", LC_PLAN], conf=CONF,
         files={**LC_SITES, LC_LOCAL: "new\n", LC_MIRROR: "old\n"},
         ages={LC_LOCAL: 10, LC_MIRROR: 100}, read_only=READ_ONLY_MIRROR, stdin="y\n",
         exit_code=1, stdout=PUT_WARNING + "{pause}",
         stderr=copy_failed(LC_PLAN, "{mirror_lc}\\work\\plan.txt", "denied"),
         expect_files={LC_LOCAL: "new\n", LC_MIRROR: "old\n"}),
    # get writes only the local file: here its folder is the one that may not change.
    Case("fault-read-only-local-folder-get", ["get", PLAN], conf=CONF,
         files={**FILES, LOCAL: "old\n", MIRROR: "new\n"}, ages={LOCAL: 100, MIRROR: 10},
         read_only=["{root}/work"], stdin="y\n", exit_code=1, stdout=GET_WARNING + "{pause}",
         stderr=copy_failed(LISTED_MIRROR, PLAN, "denied"),
         expect_files={LOCAL: "old\n", MIRROR: "new\n"}),
]
for case in READ_ONLY:
    case.targets = "native"

# A disk that fills up: no file may grow past the limit. The copies are larger than it, so
# each fails part way; the files they were to replace must come through whole.
BIG = "".join(f"line {n:06d} of the newer copy\n" for n in range(8192))  # about 256 KiB
LIMIT = 64 * KIB
# A lock file longer than the limit (the editor's record stays below it).
LONG_MAIL_CONF = CONF.replace("alice@example.org", "alice@" + "x" * 300 + ".example.org")
LONG_MAIL_EDITOR_CONF = LONG_MAIL_CONF + ("VRN_EDITOR = {editor}\nVRN_EDITORSECOND = {editor2}\n"
                                          "VRN_STATUS_DIR = {root}\n")
LOCK_LIMIT = 200

DISK_FULL = [
    Case("fault-disk-full-put", ["put", LC_PLAN], conf=CONF,
         files={**LC_SITES, LC_LOCAL: BIG, LC_MIRROR: "old\n"},
         ages={LC_LOCAL: 10, LC_MIRROR: 100}, stdin="y\n", file_size_limit=LIMIT, exit_code=1,
         stdout=PUT_WARNING + "{pause}",
         stderr=copy_failed(LC_PLAN, "{mirror_lc}\\work\\plan.txt", "too_large"),
         expect_files={LC_LOCAL: BIG, LC_MIRROR: "old\n"}),
    Case("fault-disk-full-get", ["get", PLAN], conf=CONF,
         files={**FILES, LOCAL: "old\n", MIRROR: BIG}, ages={LOCAL: 100, MIRROR: 10},
         stdin="y\n", file_size_limit=LIMIT, exit_code=1, stdout=GET_WARNING + "{pause}",
         stderr=copy_failed(LISTED_MIRROR, PLAN, "too_large"),
         expect_files={LOCAL: "old\n", MIRROR: BIG}),
    # A lock is written whole or not at all: no lock file of a part of its text stays.
    Case("fault-disk-full-checkout", ["checkout", PLAN], conf=LONG_MAIL_CONF, files=FILES,
         file_size_limit=LOCK_LIMIT, exit_code=1, stdout="{pause}",
         stderr=write_failed(LISTED_LOCAL + ".LCK", "too_large")
                + write_failed(LISTED_MIRROR + ".LCK", "too_large"),
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None, LOCAL: "plan\n"}),
    Case("fault-disk-full-edit", ["edit", PLAN], conf=LONG_MAIL_EDITOR_CONF, files=FILES,
         file_size_limit=LOCK_LIMIT, exit_code=1, stdout="{pause}",
         stderr=write_failed(LISTED_LOCAL + ".LCK", "too_large")
                + write_failed(LISTED_MIRROR + ".LCK", "too_large"),
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None},
         expect_text={"{root}/editor.log": EDITED}),
    # Releasing writes nothing: a full disk does not stop it.
    Case("fault-disk-full-checkin", ["checkin", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK}, file_size_limit=0,
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None}),
    Case("fault-disk-full-checkin-dir", ["checkin_dir", "{root}\\work"], conf=CONF,
         files={**FILES, LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK}, file_size_limit=0,
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None}),
]
for case in DISK_FULL:
    case.targets = "native"

# While a question waits, a file the command is about to use becomes a folder.
MEANWHILE = [
    Case("fault-local-file-turns-into-folder-put", ["put", LC_PLAN], conf=CONF,
         files={**LC_SITES, LC_LOCAL: "new\n", LC_MIRROR: "old\n"},
         ages={LC_LOCAL: 10, LC_MIRROR: 100},
         dialogue=[(PUT_WARNING, folder_in_place_of(LC_LOCAL), "y\n")], exit_code=1,
         stdout=PUT_WARNING + "{pause}",
         stderr=copy_failed(LC_PLAN, "{mirror_lc}\\work\\plan.txt", "is_folder"),
         expect_files={LC_MIRROR: "old\n", **folder_with_file(LC_LOCAL)}),
    Case("fault-mirror-copy-turns-into-folder-get", ["get", PLAN], conf=CONF,
         files={**FILES, LOCAL: "old\n", MIRROR: "new\n"}, ages={LOCAL: 100, MIRROR: 10},
         dialogue=[(GET_WARNING, folder_in_place_of(MIRROR), "y\n")], exit_code=1,
         stdout=GET_WARNING + "{pause}", stderr=copy_failed(LISTED_MIRROR, PLAN, "is_folder"),
         expect_files={LOCAL: "old\n", **folder_with_file(MIRROR)}),
    # The local file is the newest; while the second question waits, the mirror's copy goes.
    Case("fault-mirror-copy-turns-into-folder-forced-get", ["get", PLAN], conf=CONF,
         files={**FILES, LOCAL: "newer\n", MIRROR: "older\n"}, ages={LOCAL: 10, MIRROR: 100},
         dialogue=[(GET_WARNING, None, "y\n"), (GET_AGAIN, folder_in_place_of(MIRROR), "y\n")],
         exit_code=1, stdout=GET_WARNING + GET_AGAIN + "{pause}",
         stderr=copy_failed(LISTED_MIRROR, PLAN, "is_folder"),
         expect_files={LOCAL: "newer\n", **folder_with_file(MIRROR)}),
    Case("fault-mirror-lock-turns-into-folder-checkout", ["checkout", PLAN], conf=CONF,
         files={**FILES, MIRROR_LOCK: BOB_LOCK},
         dialogue=[(OVERRIDE, folder_in_place_of(MIRROR_LOCK), "y\n")], exit_code=1,
         stdout=OVERRIDE + "{pause}",
         stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder")
                + write_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: ALICE_LOCK, **folder_with_file(MIRROR_LOCK)}),
    Case("fault-mirror-lock-turns-into-folder-edit", ["edit", PLAN], conf=EDITOR_CONF,
         files={**FILES, MIRROR_LOCK: BOB_LOCK},
         dialogue=[(OVERRIDE, folder_in_place_of(MIRROR_LOCK), "y\n")], exit_code=1,
         stdout=OVERRIDE + "{pause}",
         stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder")
                + write_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: ALICE_LOCK, **folder_with_file(MIRROR_LOCK)},
         expect_text={"{root}/editor.log": EDITED}),
    Case("fault-mirror-lock-turns-into-folder-checkin", ["checkin", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: BOB_LOCK, MIRROR_LOCK: BOB_LOCK},
         dialogue=[(CHECKIN_ASK, folder_in_place_of(MIRROR_LOCK), "y\n")], exit_code=1,
         stdout=CHECKIN_ASK + "{pause}", stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: None, **folder_with_file(MIRROR_LOCK)}),
    Case("fault-mirror-lock-turns-into-folder-checkin-dir", ["checkin_dir", "{root}\\work"],
         conf=CONF, files={**FILES, LOCAL_LOCK: BOB_LOCK, MIRROR_LOCK: BOB_LOCK},
         dialogue=[(DIR_ASK, folder_in_place_of(MIRROR_LOCK), "y\n")], exit_code=1,
         stdout=DIR_ASK + "\n{pause}", stderr=remove_failed(LISTED_MIRROR + ".LCK", "is_folder"),
         expect_files={LOCAL_LOCK: None, **folder_with_file(MIRROR_LOCK), LOCAL: "plan\n"}),
]

CASES = UNREACHABLE + NOT_WRITABLE + READ_ONLY + DISK_FULL + MEANWHILE
for case in CASES:
    case.others_unchanged = True
