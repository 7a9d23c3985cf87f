"""checkin: releasing the lock at every copy, asking first when somebody else holds it."""

from e2e_case import Case
from sample import ALICE_LOCK, CONF, FILES, LISTED_LOCAL, LOCAL_LOCK, MIRROR_LOCK, PLAN, QUITTING

ASK = "File is checked out by 'bob', checkin anyway? "
BOB = {**FILES, LOCAL_LOCK: "bob||bob@example.org", MIRROR_LOCK: "carol||"}
RELEASED = {LOCAL_LOCK: None, MIRROR_LOCK: None}
KEPT = {LOCAL_LOCK: "bob||bob@example.org", MIRROR_LOCK: "carol||"}
NO_USER_CONF = "VRN_CONFIG_DIR = {root}\nVRN_CONFIG_SITES = sites.conf\n"

CASES = [
    Case("checkin-free-file", ["checkin", PLAN], conf=CONF, files=FILES,
         stdout="File is already checked in.\n", expect_files=RELEASED),
    Case("checkin-own-file-silently", ["checkin", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: ALICE_LOCK, MIRROR_LOCK: ALICE_LOCK}, expect_files=RELEASED),
    Case("checkin-empty-holder-without-user", ["checkin", PLAN], conf=NO_USER_CONF,
         files={**FILES, MIRROR_LOCK: "||"}, expect_files=RELEASED),
    # Written by hand without "||": the holder is the whole text, line end included.
    Case("checkin-lock-written-by-hand-asks", ["checkin", PLAN], conf=CONF,
         files={**FILES, LOCAL_LOCK: "alice\r\n"}, stdin="y",
         stdout="File is checked out by 'alice\n', checkin anyway? ", expect_files=RELEASED),
    # A lock file that is a folder with something in it cannot be removed.
    Case("checkin-lock-that-cannot-be-removed", ["checkin", PLAN], conf=CONF,
         files={**FILES, "{root}/work/Plan.TXT.LCK/inside": "x", MIRROR_LOCK: ALICE_LOCK},
         stdin="y", stdout="File is checked out by '', checkin anyway? {pause}", exit_code=1,
         stderr="Could not remove lock file '" + LISTED_LOCAL + ".LCK': {why_is_folder}.\n",
         expect_files={MIRROR_LOCK: None, "{root}/work/Plan.TXT.LCK/inside": "x"}),
]

for answer, goes_on in (("y\n", True), ("Y", True), ("\n \n yes\n", True), ("n\n", False),
                        ("", False)):
    label = {"y\n": "y", "Y": "upper-y", "\n \n yes\n": "yes-after-blank-lines", "n\n": "n",
             "": "end-of-input"}[answer]
    CASES.append(Case(f"checkin-held-by-bob-answer-{label}", ["checkin", PLAN], conf=CONF,
                      files=BOB, stdin=answer, stdout=ASK + ("" if goes_on else QUITTING),
                      expect_files=RELEASED if goes_on else KEPT))
