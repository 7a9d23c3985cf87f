"""The sample most cases share: a working folder and its mirror on the second drive, one
group of the site file, and Plan.TXT at both; alice is the user."""

CONF = ("VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
        "VRN_CONFIG_DIR = {root}\nVRN_CONFIG_SITES = sites.conf\n")
# The stand-in editors of the runner, with the editor-open marker in the case folder.
EDITOR_CONF = CONF + "VRN_EDITOR = {editor}\nVRN_EDITORSECOND = {editor2}\nVRN_STATUS_DIR = {root}\n"
SITES = "# working folder = mirror\n{root}\\work = {mirror}\\work\n"
PLAN = "{root}\\work\\Plan.TXT"
LOCAL = "{root}/work/Plan.TXT"
MIRROR = "{mirror}/work/Plan.TXT"
LOCAL_LOCK = LOCAL + ".LCK"
MIRROR_LOCK = MIRROR + ".LCK"
FILES = {"{root}/sites.conf": SITES, LOCAL: "plan\n", MIRROR: "plan\n"}
# How the copies are listed: the site table's folder (lower case) and the rest as typed.
LISTED_LOCAL = "{root_lc}\\work\\Plan.TXT"
LISTED_MIRROR = "{mirror_lc}\\work\\Plan.TXT"
ALICE_LOCK = "alice||alice@example.org"
QUITTING = "Quitting.\n{pause}"

# The warnings of get and put, each with its first question.
GET_WARNING = ("This will overwrite the local copy with the most recent remote copy.\n"
               "Are you sure you wish to proceed? ")
GET_AGAIN = ("\nThe local file is more recent than all of the remote copies.\n"
             "Are you sure you wish to get the most recent remote copy? ")
PUT_WARNING = ("This will overwrite all remote copies with the local copy.\n"
               "Are you sure you wish to proceed? ")
