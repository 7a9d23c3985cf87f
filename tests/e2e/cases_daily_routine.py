"""The daily routine of two people sharing one file through a mirror: a newer copy waiting
elsewhere is named at checkout (and offered at edit), put names who holds the file, a second
checkout completes a partial lock, no lock is written that names nobody, and help works
without a vornik.conf."""

from e2e_case import Case
from sample import (ALICE_LOCK, CONF, EDITOR_CONF, LISTED_MIRROR, LOCAL, LOCAL_LOCK, MIRROR,
                    MIRROR_LOCK, PLAN, PUT_WARNING, QUITTING, SITES)

BOB_LOCK = "bob||bob@example.org"
EDITED = PLAN + "\nmarker\n"
NEWER = "A newer copy is at '" + LISTED_MIRROR + "': get it before you change the file.\n"
ASK_NEWER = "A newer copy is at '" + LISTED_MIRROR + "'. Get it before editing? "
# Alice's copy is a week old; Bob's newer work is at the mirror.
WEEK = 7 * 86400
STALE = {"{root}/sites.conf": SITES, LOCAL: "alice's old copy\n", MIRROR: "bob's new work\n"}
STALE_AGES = {LOCAL: WEEK, MIRROR: 60}
NO_USER = "VRN_USER is not set in vornik.conf.\n"
CONF_WITHOUT_USER = "VRN_EMAIL = x@example.org\nVRN_CONFIG_DIR = {root}\nVRN_CONFIG_SITES = sites.conf\n"
CONF_EMPTY_USER = "VRN_USER =\n" + CONF_WITHOUT_USER
EDITOR_LINES = "VRN_EDITOR = {editor}\nVRN_EDITORSECOND = {editor2}\nVRN_STATUS_DIR = {root}\n"
THREE = "{root}\\work = {mirror}\\work = {mirror}\\backup\n"

HELP = """Usage: vornik COMMAND PATH

  stat FILE            who holds the file, and where its copies are
  checkout FILE        take the file's lock at every copy
  edit FILE            check the file out and open it in your editor
  checkin FILE         release the file's lock at every copy
  get FILE             copy the newest copy over your local file
  put FILE             copy your local file over every copy
  stat_dir FOLDER [--age] [--mine] [--older-than DAYS] [--open] [--json]
                       every held file of a folder tree
  checkin_dir FOLDER   release every held file of a folder tree
  install_shell TYPE, uninstall_shell TYPE, install_shell_dir, uninstall_shell_dir
                       add or remove the Explorer menu entries
  -v                   the version
  help, /?, -h, --help this text

vornik reads vornik.conf beside vornik.exe. The guide, vornik-guide.html, comes with it.
"""

CASES = [
    # The lost update, replayed: Alice is told at checkout that Bob's newer work waits...
    Case("routine-checkout-names-a-newer-copy", ["checkout", PLAN], conf=CONF, files=STALE,
         ages=STALE_AGES, stdout=NEWER,
         expect_files={LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK,
                       LOCAL: "alice's old copy\n", MIRROR: "bob's new work\n"}),
    # ... and a put while Bob holds the file names him before its question.
    Case("routine-put-names-the-holder", ["put", PLAN], conf=CONF,
         files={**STALE, MIRROR_LOCK: BOB_LOCK}, ages={LOCAL: 60, MIRROR: WEEK}, stdin="n\n",
         stdout="File is checked out by 'bob'.\n" + PUT_WARNING + QUITTING,
         expect_files={MIRROR: "bob's new work\n", MIRROR_LOCK: BOB_LOCK}),
    Case("routine-put-by-the-holder-says-nothing-more", ["put", PLAN], conf=CONF,
         files={**STALE, MIRROR_LOCK: ALICE_LOCK}, ages={LOCAL: 60, MIRROR: WEEK}, stdin="n\n",
         stdout=PUT_WARNING + QUITTING),
    # Of several newer copies the newest is named; of equals, the first in the list.
    Case("routine-checkout-names-the-newest-of-several", ["checkout", PLAN], conf=CONF,
         files={"{root}/sites.conf": THREE, LOCAL: "old\n", MIRROR: "newer\n",
                "{mirror}/backup/Plan.TXT": "newest\n"},
         ages={LOCAL: WEEK, MIRROR: 600, "{mirror}/backup/Plan.TXT": 60},
         stdout="A newer copy is at '{mirror_lc}\\backup\\Plan.TXT': get it before you change "
                "the file.\n"),
    # A newer copy that holds the local bytes, and older copies, are no news.
    Case("routine-checkout-same-content-is-silent", ["checkout", PLAN], conf=CONF,
         files={"{root}/sites.conf": SITES, LOCAL: "same\n", MIRROR: "same\n"},
         ages={LOCAL: WEEK, MIRROR: 60}, expect_files={LOCAL_LOCK: ALICE_LOCK}),
    Case("routine-checkout-older-copy-is-silent", ["checkout", PLAN], conf=CONF, files=STALE,
         ages={LOCAL: 60, MIRROR: WEEK}, expect_files={LOCAL_LOCK: ALICE_LOCK}),
    # edit asks instead: y gets the newer copy before the editor opens it, n opens the local one.
    Case("routine-edit-gets-the-newer-copy-first", ["edit", PLAN], conf=EDITOR_CONF, files=STALE,
         ages=STALE_AGES, stdin="y\n", stdout=ASK_NEWER,
         expect_files={LOCAL: "bob's new work\n", LOCAL_LOCK: ALICE_LOCK},
         expect_text={"{root}/editor.log": EDITED}),
    Case("routine-edit-keeps-the-local-copy", ["edit", PLAN], conf=EDITOR_CONF, files=STALE,
         ages=STALE_AGES, stdin="n\n", stdout=ASK_NEWER,
         expect_files={LOCAL: "alice's old copy\n", LOCAL_LOCK: ALICE_LOCK},
         expect_text={"{root}/editor.log": EDITED}),
    # A partial lock (the mirror was away) is completed; another user's lock met there is
    # named, stays, and fails the run.
    Case("routine-checkout-completes-at-some-copies", ["checkout", PLAN], conf=CONF,
         files={"{root}/sites.conf": THREE, LOCAL: "p\n", LOCAL_LOCK: "alice||old@example.org",
                "{mirror}/backup/Plan.TXT.LCK": "alice||other@example.org", MIRROR: "p\n"},
         stdout="File is already checked out.\n",
         expect_files={LOCAL_LOCK: "alice||old@example.org", MIRROR_LOCK: ALICE_LOCK,
                       "{mirror}/backup/Plan.TXT.LCK": "alice||other@example.org"}),
    Case("routine-checkout-completion-meets-another-holder", ["checkout", PLAN], conf=CONF,
         files={"{root}/sites.conf": THREE, LOCAL: "p\n", LOCAL_LOCK: ALICE_LOCK,
                MIRROR: "p\n", "{mirror}/backup/Plan.TXT.LCK": BOB_LOCK},
         exit_code=1, stdout="File is already checked out.\n{pause}",
         stderr="File is also checked out by 'bob' at '{mirror_lc}\\backup\\Plan.TXT'.\n",
         expect_files={LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK,
                       "{mirror}/backup/Plan.TXT.LCK": BOB_LOCK}),
    # A lock that would name nobody is never written.
    Case("routine-checkout-without-user", ["checkout", PLAN], conf=CONF_WITHOUT_USER,
         files=STALE, exit_code=1, stdout="{pause}", stderr=NO_USER,
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None}),
    Case("routine-checkout-with-empty-user", ["checkout", PLAN], conf=CONF_EMPTY_USER,
         files=STALE, exit_code=1, stdout="{pause}", stderr=NO_USER,
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: None}),
    Case("routine-override-without-user", ["checkout", PLAN], conf=CONF_EMPTY_USER,
         files={**STALE, MIRROR_LOCK: BOB_LOCK}, stdin="y\n", exit_code=1,
         stdout="File is checked out by 'bob', override checkout? {pause}", stderr=NO_USER,
         expect_files={LOCAL_LOCK: None, MIRROR_LOCK: BOB_LOCK}),
    Case("routine-edit-without-user-starts-no-editor", ["edit", PLAN],
         conf=CONF_WITHOUT_USER + EDITOR_LINES, files=STALE, exit_code=1, stdout="{pause}",
         stderr=NO_USER, expect_files={LOCAL_LOCK: None},
         expect_text={"{root}/editor.log": None}),
    # A lock that names nobody, found by a user without a name: held, and nothing completed.
    Case("routine-nameless-lock-is-not-completed", ["checkout", PLAN], conf=CONF_EMPTY_USER,
         files={**STALE, LOCAL_LOCK: "||"}, exit_code=1,
         stdout="File is already checked out.\n{pause}", stderr=NO_USER,
         expect_files={LOCAL_LOCK: "||", MIRROR_LOCK: None}),
]

# Help needs no vornik.conf and never pauses.
for label, word in (("word", "help"), ("slash", "/?"), ("dash", "-h"), ("dashes", "--help")):
    CASES.append(Case("routine-help-" + label, [word], stdout=HELP))
