"""Files the site file does not mirror, and a forced get with nothing to get. A file in no
mirror group (a typo in the site file, or a relative path typed in its folder) is named: get
and put refuse it before any question, checkout and edit say it where the newer copy would be
named and go on. A forced get in a group with no other copy names the copy it could not find."""

from e2e_case import Case
from sample import (ALICE_LOCK, CONF, EDITOR_CONF, GET_AGAIN, GET_WARNING, LOCAL,
                    LOCAL_LOCK, MIRROR, PLAN, QUITTING)

# The site file names another folder: the working folder is in no group.
TYPO = {"{root}/sites.conf": "{root}\\wrok = {mirror}\\work\n", LOCAL: "plan\n",
        MIRROR: "mirror\n"}
OUTSIDE = "'" + PLAN + "' is in no mirror group of the site file.\n"
RELATIVE = "'Plan.TXT' is in no mirror group of the site file.\n"
EDITED = PLAN + "\nmarker\n"
CASES = [
    Case("outside-get-refused", ["get", PLAN], conf=CONF, files=TYPO, stdin="y\ny\n",
         exit_code=1, stdout="{pause}", stderr=OUTSIDE,
         expect_files={LOCAL: "plan\n", MIRROR: "mirror\n"}),
    Case("outside-put-refused", ["put", PLAN], conf=CONF, files=TYPO, stdin="y\ny\n",
         exit_code=1, stdout="{pause}", stderr=OUTSIDE,
         expect_files={LOCAL: "plan\n", MIRROR: "mirror\n"}),
    # A relative path typed in the file's folder has no folder the site file could hold.
    Case("outside-relative-get-refused", ["get", "Plan.TXT"], conf=CONF,
         files={**TYPO, "{root}/Plan.TXT": "here\n"}, stdin="y\ny\n", exit_code=1,
         stdout="{pause}", stderr=RELATIVE, expect_files={"{root}/Plan.TXT": "here\n"}),
    Case("outside-relative-put-refused", ["put", "Plan.TXT"], conf=CONF,
         files={**TYPO, "{root}/Plan.TXT": "here\n"}, stdin="y\ny\n", exit_code=1,
         stdout="{pause}", stderr=RELATIVE, expect_files={"{root}/Plan.TXT": "here\n"}),
    # checkout and edit still lock the local copy, and say why nothing else was locked.
    Case("outside-checkout-names-it", ["checkout", PLAN], conf=CONF, files=TYPO, stdout=OUTSIDE,
         expect_files={LOCAL_LOCK: ALICE_LOCK, MIRROR + ".LCK": None}),
    Case("outside-relative-checkout-names-it", ["checkout", "Plan.TXT"], conf=CONF,
         files={**TYPO, "{root}/Plan.TXT": "here\n"}, stdout=RELATIVE,
         expect_files={"{root}/Plan.TXT.LCK": ALICE_LOCK}),
    Case("outside-edit-names-it-and-edits", ["edit", PLAN], conf=EDITOR_CONF, files=TYPO,
         stdout=OUTSIDE, expect_files={LOCAL_LOCK: ALICE_LOCK},
         expect_text={"{root}/editor.log": EDITED}),
    # stat lists what it always listed.
    Case("outside-stat-unchanged", ["stat", PLAN], conf=CONF, files=TYPO,
         stdout="File: " + PLAN + "\nChecked Out: No\n\nAll Associated Files:\n  " + PLAN + "\n"),
    # In a group whose only other member is the working folder itself: nothing to get.
    Case("forced-get-without-a-remote-copy", ["get", PLAN], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = {root}\\work\n", LOCAL: "plan\n"},
         stdin="y\ny\n", exit_code=1, stdout=GET_WARNING + GET_AGAIN + "{pause}",
         stderr="Could not find a remote copy of '" + PLAN + "'.\n",
         expect_files={LOCAL: "plan\n"}),
    # The mirror's folder is there without the file: the same line.
    Case("forced-get-remote-copy-missing", ["get", PLAN], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = {mirror}\\work\n", LOCAL: "plan\n",
                "{mirror}/work": None},
         stdin="y\ny\n", exit_code=1, stdout=GET_WARNING + GET_AGAIN + "{pause}",
         stderr="Could not find a remote copy of '" + PLAN + "'.\n",
         expect_files={LOCAL: "plan\n"}),
    Case("forced-get-refused-quits", ["get", PLAN], conf=CONF,
         files={"{root}/sites.conf": "{root}\\work = {root}\\work\n", LOCAL: "plan\n"},
         stdin="y\nn\n", stdout=GET_WARNING + GET_AGAIN + QUITTING),
]
