"""edit of files whose names a command processor would read as more than a name: the editor
receives the path byte for byte, the lock stands beside the named file, and nothing in the
name runs."""

from e2e_case import Case
from sample import ALICE_LOCK, CONF

# The stand-in editor that logs its arguments and whether a lock stands beside the last one.
PROBE_CONF = CONF + 'VRN_EDITOR = "{probe}"\nVRN_STATUS_DIR = {root}\n'
SITES = "{root}\\work = {mirror}\\work\n"

# Natively sh would run what $(...), backquotes, ; and | hold, and expand $NAME. Each would
# create PWNED in the folder the program runs in.
NATIVE_NAMES = {
    "dollar-parens": "a$(touch PWNED).txt",
    "backquotes": "a`touch PWNED`.txt",
    "semicolon": "a;touch PWNED;.txt",
    "bar": "a|touch PWNED.txt",
    "single-quote": "it's 'mine'.txt",
    "double-quote": 'a"b" $(touch PWNED).txt',
    "variable": "$HOME $PWD.txt",
}
# Windows' cmd expands %NAME% even inside double quotes, and !NAME! where delayed expansion
# is on. Started as Explorer starts it, the name reaches vornik untouched.
WINE_NAMES = {
    "comspec": "100%COMSPEC%.txt",
    "os": "%OS%.txt",
    "pathext": "a %PATHEXT% b.txt",
    "delayed": "!COMSPEC! & ^ (1).txt",
}


def case(label, name, targets):
    local, mirror = "{root}/work/" + name, "{mirror}/work/" + name
    typed = "{root}\\work\\" + name
    return Case(f"edit-name-is-data-{label}", ["edit", typed], conf=PROBE_CONF,
                files={"{root}/sites.conf": SITES, local: "text\n", mirror: "text\n"},
                targets=targets, without_cmd=True, others_unchanged=True,
                expect_files={local + ".LCK": ALICE_LOCK, mirror + ".LCK": ALICE_LOCK,
                              "{root}/PWNED": None, "{root}/VRN_EDITOROPEN": None},
                expect_text={"{root}/probe.exe.log": typed + "\nlocked\n"})


CASES = ([case(label, name, "native") for label, name in NATIVE_NAMES.items()] +
         [case(label, name, "wine") for label, name in WINE_NAMES.items()])
