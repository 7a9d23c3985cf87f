"""checkout and edit: taking the lock, asking before overriding another holder's, and the
editor launch with the editor-open marker."""

from e2e_case import Case
from sample import (ALICE_LOCK, CONF, EDITOR_CONF, FILES, LISTED_MIRROR, LOCAL_LOCK, MIRROR_LOCK,
                    PLAN, QUITTING)

OVERRIDE = "File is checked out by '{holder}', override checkout? "
BOB_AT_MIRROR = {**FILES, MIRROR_LOCK: "bob||bob@example.org"}
TAKEN = {LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK}
KEPT_BY_BOB = {LOCAL_LOCK: None, MIRROR_LOCK: "bob||bob@example.org"}
# The stand-in editor's record: its arguments, one a line, and whether the marker existed.
EDITED = PLAN + "\nmarker\n"
# A file where the mirror's folder should be: nothing can be written there.
MIRROR_BLOCKED = {"{root}/sites.conf": FILES["{root}/sites.conf"], "{root}/work/Plan.TXT": "plan\n",
                  "{mirror}/work": "not a folder"}
WRITE_FAILED = "Could not write lock file '" + LISTED_MIRROR + ".LCK': {why_no_folder}.\n"


def override(holder):
    return OVERRIDE.replace("{holder}", holder)


CASES = [
    Case("checkout-free-file", ["checkout", PLAN], conf=CONF, files=FILES, expect_files=TAKEN),
    # Checking out again completes a partial lock, and rewrites no lock that stands.
    Case("checkout-own-file-completes-the-lock", ["checkout", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: "alice||old@example.org"},
         stdout="File is already checked out.\n",
         expect_files={LOCAL_LOCK: "alice||old@example.org", MIRROR_LOCK: ALICE_LOCK}),
    Case("checkout-without-email", ["checkout", PLAN], conf="VRN_USER = alice\n"
         "VRN_CONFIG_DIR = {root}\nVRN_CONFIG_SITES = sites.conf\n", files=FILES,
         expect_files={LOCAL_LOCK: "alice||", MIRROR_LOCK: "alice||"}),
    Case("checkout-mirror-cannot-be-written", ["checkout", PLAN], conf=CONF, files=MIRROR_BLOCKED,
         exit_code=1, stdout="{pause}", stderr=WRITE_FAILED,
         expect_files={LOCAL_LOCK: ALICE_LOCK, "{mirror}/work": "not a folder"}),
    # Enter alone answers nothing; the last case's holder differs from alice only in case.
    Case("edit-file-held-by-another-user-asks-first", ["edit", PLAN], conf=EDITOR_CONF,
         files={**FILES, LOCAL_LOCK: "Alice||"}, stdin="\n\n  y\n", stdout=override("Alice"),
         expect_files=TAKEN, expect_text={"{root}/editor.log": EDITED}),

    # The first editor runs while the marker exists, and the marker is gone afterwards.
    Case("edit-free-file", ["edit", PLAN], conf=EDITOR_CONF, files=FILES,
         expect_files={**TAKEN, "{root}/VRN_EDITOROPEN": None},
         expect_text={"{root}/editor.log": EDITED, "{root}/editor2.log": None}),
    Case("edit-passes-options-and-a-path-with-blanks", ["edit", "{root}\\my docs\\Plan.TXT"],
         conf=EDITOR_CONF + "VRN_EDITOR_OPTS = -n -x:1\n",
         files={**FILES, "{root}/my docs/Plan.TXT": "plan\n"},
         stdout="'{root}\\my docs\\Plan.TXT' is in no mirror group of the site file.\n",
         expect_files={"{root}/my docs/Plan.TXT.LCK": ALICE_LOCK},
         expect_text={"{root}/editor.log": "-n\n-x:1\n{root}\\my docs\\Plan.TXT\nmarker\n"}),
    # While a first editor is open (its marker exists), the second editor is used and the
    # marker is left alone.
    Case("edit-while-first-editor-open-uses-second", ["edit", PLAN], conf=EDITOR_CONF,
         files={**FILES, "{root}/VRN_EDITOROPEN": ""},
         expect_files={**TAKEN, "{root}/VRN_EDITOROPEN": ""},
         expect_text={"{root}/editor.log": None, "{root}/editor2.log": EDITED}),
    Case("edit-own-file-says-so-completes-and-edits", ["edit", PLAN], conf=EDITOR_CONF,
         files={**FILES, MIRROR_LOCK: ALICE_LOCK}, stdout="File is already checked out.\n",
         expect_files={LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK},
         expect_text={"{root}/editor.log": EDITED}),
    Case("edit-refused-starts-no-editor", ["edit", PLAN], conf=EDITOR_CONF, files=BOB_AT_MIRROR,
         stdin="n\n", stdout=override("bob") + QUITTING, expect_files=KEPT_BY_BOB,
         expect_text={"{root}/editor.log": None}),
    # A lock that cannot be written is said, the editor still starts, and the run ends with 1.
    Case("edit-mirror-cannot-be-written", ["edit", PLAN], conf=EDITOR_CONF, files=MIRROR_BLOCKED,
         exit_code=1, stdout="{pause}", stderr=WRITE_FAILED,
         expect_files={LOCAL_LOCK: ALICE_LOCK}, expect_text={"{root}/editor.log": EDITED}),
]

# The override question: only y and Y go on; anything else, and the end of input, quits.
for answer, goes_on in (("y\n", True), ("Y\n", True), ("yes\n", True), ("n\n", False),
                        ("x\n", False), ("", False)):
    label = {"": "end-of-input", "y\n": "y", "Y\n": "upper-y", "yes\n": "yes", "n\n": "n",
             "x\n": "x"}[answer]
    CASES.append(Case(f"checkout-held-by-bob-answer-{label}", ["checkout", PLAN], conf=CONF,
                      files=BOB_AT_MIRROR, stdin=answer,
                      stdout=override("bob") + ("" if goes_on else QUITTING),
                      expect_files=TAKEN if goes_on else KEPT_BY_BOB))
