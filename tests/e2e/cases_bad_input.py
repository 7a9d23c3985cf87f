"""Input that is odd or large: each gets the behaviour its rules give, never a crash, and
never memory that grows past a small multiple of the input."""

from e2e_case import Case
from sample import CONF, FILES, LISTED_LOCAL, LISTED_MIRROR, LOCAL_LOCK, MIRROR_LOCK, PLAN

MIB = 1024 * 1024
FREE = ("File: " + PLAN + "\nChecked Out: No\n\nAll Associated Files:\n  " + LISTED_LOCAL +
        "\n  " + LISTED_MIRROR + "\n")
ODD_NAME = "a\x01\x7f\xe9 b.txt"
DEEP = "\\".join(["d" * 200] * 18)  # a folder about 3,600 bytes below the case folder


def memory_for(input_size):
    """The most memory a run may hold for an input of that size: twice the input, plus what
    the program holds for itself."""
    return 2 * input_size + 8 * MIB

CASES = [
    # Control bytes and bytes above 0x7F in a word are used exactly as typed.
    Case("bad-input-odd-bytes-in-path", ["checkout", "{root}\\work\\" + ODD_NAME], conf=CONF,
         files={**FILES, "{root}/work/" + ODD_NAME: "x"}, targets="native",
         expect_files={"{root}/work/" + ODD_NAME + ".LCK": "alice||alice@example.org"}),
    Case("bad-input-path-of-100000-bytes", ["stat", "{root}\\" + "x" * 100000], conf=CONF,
         files=FILES, targets="native", exit_code=1, stdout="{pause}",
         stderr="User file: File not found.\n", max_memory=memory_for(100000)),
    Case("bad-input-long-path-that-exists", ["stat", "{root}\\" + DEEP + "\\f.txt"], conf=CONF,
         files={**FILES, "{root}/" + DEEP.replace("\\", "/") + "/f.txt": "f"}, targets="native",
         stdout="File: {root}\\" + DEEP + "\\f.txt\nChecked Out: No\n\nAll Associated Files:\n"
                "  {root}\\" + DEEP + "\\f.txt\n"),
    # A lock file of 10 MiB with CR-only line ends and a NUL: the text ends at the NUL.
    Case("bad-input-huge-lock-file", ["stat", PLAN], conf=CONF,
         files={**FILES, MIRROR_LOCK: "bob\r\rx||mail\r\0" + "y" * (10 * MIB)},
         stdout="File: " + PLAN + "\nChecked Out: Yes\nOwner Name: bob\r\rx\nOwner Email: mail"
                "\n\nAll Associated Files:\n  " + LISTED_LOCAL + "\n  " + LISTED_MIRROR + "\n",
         max_memory=memory_for(10 * MIB)),
    # A site file with a line of 10 MiB, and a vornik.conf of 10 MiB, load as any other.
    Case("bad-input-site-file-with-huge-line", ["stat", PLAN], conf=CONF,
         files={**FILES, "{root}/sites.conf": "{root}\\work = {mirror}\\work\n" +
                "x" * (10 * MIB) + " = y\n"}, stdout=FREE, max_memory=memory_for(10 * MIB)),
    Case("bad-input-huge-config", ["stat", PLAN], conf=CONF + "NOTE = " + "q" * (10 * MIB) + "\n",
         files=FILES, stdout=FREE, expect_files={LOCAL_LOCK: None},
         max_memory=memory_for(10 * MIB)),
]
