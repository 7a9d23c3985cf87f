"""checkin of a file whose changes were never put: the local copy is newer than the newest
remote copy and holds other bytes, so the next holder would start from the old copy. checkin
asks whether to put first; y puts as put does and then releases (a put that fails keeps the
lock), anything else releases as before. Nothing is asked where nothing would be lost."""

from e2e_case import Case
from sample import CONF

# Typed in lower case, so that the path is the same text on every target.
TYPED = "{root_lc}\\work\\plan.txt"
LOCAL = "{root}/work/plan.txt"
MIRROR = "{mirror}/work/plan.txt"
BACKUP = "{mirror}/backup/plan.txt"
ALICE = "alice||alice@example.org"
BOB = "bob||bob@example.org"
SITES = {"{root}/sites.conf": "{root}\\work = {mirror}\\work\n"}
HELD = {LOCAL + ".LCK": ALICE, MIRROR + ".LCK": ALICE}
CHANGED = {**SITES, **HELD, LOCAL: "my changes\n", MIRROR: "old\n"}
OLD_MIRROR = {MIRROR: 3600}
ASK = "Your changes are not at '{mirror_lc}\\work\\plan.txt' yet. Put them before checking in? "
RELEASED = {LOCAL + ".LCK": None, MIRROR + ".LCK": None}

CASES = [
    Case("checkin-unput-put-first", ["checkin", TYPED], conf=CONF, files=CHANGED,
         ages=OLD_MIRROR, stdin="y\n", stdout=ASK,
         expect_files={**RELEASED, MIRROR: "my changes\n", LOCAL: "my changes\n"}),
    # n, or no answer at all, releases as checkin always did: no "Quitting.", no pause.
    Case("checkin-unput-released-as-asked", ["checkin", TYPED], conf=CONF, files=CHANGED,
         ages=OLD_MIRROR, stdin="n\n", stdout=ASK, expect_files={**RELEASED, MIRROR: "old\n"}),
    Case("checkin-unput-no-answer-releases", ["checkin", TYPED], conf=CONF, files=CHANGED,
         ages=OLD_MIRROR, stdout=ASK, expect_files={**RELEASED, MIRROR: "old\n"}),
    # A put that fails at one copy (a folder stands where the backup's copy goes) keeps the
    # lock everywhere; the copy it could make is made.
    Case("checkin-unput-put-fails-keeps-the-lock", ["checkin", TYPED], conf=CONF,
         files={**CHANGED,
                "{root}/sites.conf": "{root}\\work = {mirror}\\work = {mirror}\\backup\n",
                BACKUP + "/inside.txt": "in the way\n", BACKUP + ".LCK": ALICE},
         ages={MIRROR: 3600, BACKUP: 7200}, stdin="y\n", exit_code=1,
         stdout=ASK + "{pause}",
         stderr="Could not copy '" + TYPED + "' to '{mirror_lc}\\backup\\plan.txt': "
                "{why_is_folder}.\n",
         expect_files={**HELD, BACKUP + ".LCK": ALICE, MIRROR: "my changes\n"}),
    # Nothing to lose: the same bytes, a newer remote copy, no remote copy yet.
    Case("checkin-unput-same-bytes-asks-nothing", ["checkin", TYPED], conf=CONF,
         files={**CHANGED, MIRROR: "my changes\n"}, ages=OLD_MIRROR, expect_files=RELEASED),
    Case("checkin-unput-remote-newer-asks-nothing", ["checkin", TYPED], conf=CONF,
         files=CHANGED, ages={LOCAL: 3600}, expect_files={**RELEASED, MIRROR: "old\n"}),
    Case("checkin-unput-no-remote-copy-asks-nothing", ["checkin", TYPED], conf=CONF,
         files={**SITES, LOCAL: "my changes\n", LOCAL + ".LCK": ALICE, "{mirror}/work": None},
         expect_files={LOCAL + ".LCK": None}),
    # Another holder's file released after "checkin anyway?" is not this user's work.
    Case("checkin-unput-other-holder-asks-once", ["checkin", TYPED], conf=CONF,
         files={**CHANGED, LOCAL + ".LCK": BOB, MIRROR + ".LCK": BOB}, ages=OLD_MIRROR,
         stdin="y\ny\n", stdout="File is checked out by 'bob', checkin anyway? ",
         expect_files={**RELEASED, MIRROR: "old\n"}),
]
