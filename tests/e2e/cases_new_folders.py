"""A new file in a new folder: the mirror's group folder stands, the file's sub-folders do not
yet. checkout, edit and put make them, level by level below the group folder, and then lock
or copy; never the group folder itself, which a share that is away would otherwise get as an
empty local folder. A plain file in the way gives the lock's and the copy's failure line; get
makes nothing."""

from e2e_case import Case
from sample import ALICE_LOCK, CONF, EDITOR_CONF, GET_WARNING, PUT_WARNING

SITES = {"{root}/sites.conf": "{root}\\work = {mirror}\\work\n"}
# Typed in lower case, so that the path is the same text on every target.
TYPED = "{root_lc}\\work\\2027\\q1\\plan.txt"
LOCAL = "{root}/work/2027/q1/plan.txt"
MIRROR = "{mirror}/work/2027/q1/plan.txt"
NEW = {**SITES, LOCAL: "plan\n", "{mirror}/work": None}
IN_THE_WAY = {**NEW, "{mirror}/work/2027": "not a folder"}
MIRROR_LOCK = "{mirror_lc}\\work\\2027\\q1\\plan.txt.LCK"

CASES = [
    Case("new-folders-checkout-makes-them", ["checkout", TYPED], conf=CONF, files=NEW,
         expect_files={LOCAL + ".LCK": ALICE_LOCK, MIRROR + ".LCK": ALICE_LOCK}),
    Case("new-folders-edit-makes-them", ["edit", TYPED], conf=EDITOR_CONF, files=NEW,
         expect_files={LOCAL + ".LCK": ALICE_LOCK, MIRROR + ".LCK": ALICE_LOCK},
         expect_text={"{root}/editor.log": TYPED + "\nmarker\n"}),
    Case("new-folders-put-makes-them", ["put", TYPED], conf=CONF, files=NEW, stdin="y\n",
         stdout=PUT_WARNING, expect_files={MIRROR: "plan\n"}),
    # One level missing of two: only that one is made.
    Case("new-folders-put-makes-the-missing-level", ["put", TYPED], conf=CONF,
         files={**NEW, "{mirror}/work/2027/other.txt": "other\n"}, stdin="y\n",
         stdout=PUT_WARNING,
         expect_files={MIRROR: "plan\n", "{mirror}/work/2027/other.txt": "other\n"}),
    # get makes nothing: there is nothing there to get.
    Case("new-folders-get-makes-nothing", ["get", TYPED], conf=CONF, files=NEW, stdin="y\nn\n",
         stdout=GET_WARNING + "\nThe local file is more recent than all of the remote copies.\n"
                "Are you sure you wish to get the most recent remote copy? Quitting.\n{pause}",
         expect_count={"{mirror}/work/*": 0}),
    # The group folder itself is not there: named, and nothing is made in its place.
    Case("new-folders-group-folder-gone", ["checkout", TYPED], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = {mirror}\\gone\n", LOCAL: "plan\n"},
         exit_code=1, stdout="{pause}", stderr="Could not reach '{mirror_lc}\\gone'.\n",
         expect_files={LOCAL + ".LCK": ALICE_LOCK}, expect_count={"{mirror}/gone": 0}),
    # A plain file where a folder must be made: the lock's and the copy's lines, as before.
    Case("new-folders-file-in-the-way-checkout", ["checkout", TYPED], conf=CONF,
         files=IN_THE_WAY, exit_code=1, stdout="{pause}",
         stderr="Could not write lock file '" + MIRROR_LOCK + "': {why_no_folder}.\n",
         expect_files={LOCAL + ".LCK": ALICE_LOCK, "{mirror}/work/2027": "not a folder"}),
    Case("new-folders-file-in-the-way-put", ["put", TYPED], conf=CONF, files=IN_THE_WAY,
         stdin="y\n", exit_code=1, stdout=PUT_WARNING + "{pause}",
         stderr="Could not copy '" + TYPED + "' to '{mirror_lc}\\work\\2027\\q1\\plan.txt': "
                "{why_no_folder}.\n",
         expect_files={"{mirror}/work/2027": "not a folder"}),
]
