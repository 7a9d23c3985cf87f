"""Whole drives in the site file: a working drive mirrored on another (W: = N:, written also as
W:\\ = N:\\), and a working folder mirrored on a mapped drive ({root}\\work = N:). Every
command and both walks reach the mirror drive's root; a drive that is not mapped is named as
any folder that cannot be reached. Under Wine the drives are drives of the prefix; natively
folders of those names where the program runs."""

from e2e_case import Case
from sample import ALICE_LOCK, CONF, EDITOR_CONF, GET_WARNING, PUT_WARNING

BOB_LOCK = "bob||bob@example.org"
WEEK = 7 * 86400
MIRROR = "{mirror}/ndrive/docs/Plan.TXT"
LISTED_MIRROR = "n:\\docs\\Plan.TXT"


class Place:
    """One way of writing the site file: its line, the path typed, where the local file lies
    on the host, how the copy list shows it, and the drives mapped."""

    def __init__(self, tag, sites, typed, local, listed, drives):
        self.tag, self.sites, self.typed, self.local, self.listed = tag, sites, typed, local, listed
        self.drives = drives
        self.folder = typed.rsplit("\\", 1)[0]

    def case(self, name, words, files, **kwargs):
        return Case(f"drive-{self.tag}-{name}", words, conf=CONF, drives=self.drives,
                    files={"{root}/sites.conf": self.sites, **files}, **kwargs)

    def cases(self, walks_only=False):
        both = {self.local: "plan\n", MIRROR: "plan\n"}
        locked = {**both, self.local + ".LCK": ALICE_LOCK, MIRROR + ".LCK": ALICE_LOCK}
        walks = [
            self.case("stat-dir", ["stat_dir", self.folder], {**both, MIRROR + ".LCK": BOB_LOCK},
                      stdout=self.typed + ": bob <bob@example.org> [locked at 1 of 2 copies]\n\n"
                             "1 of 1 files checked out.\n"),
            self.case("checkin-dir", ["checkin_dir", self.folder], locked,
                      expect_files={self.local + ".LCK": None, MIRROR + ".LCK": None}),
        ]
        if walks_only:
            return walks
        return walks + [
            # bob's lock stands only at the mirror drive: it is found there.
            self.case("stat", ["stat", self.typed], {**both, MIRROR + ".LCK": BOB_LOCK},
                      stdout=f"File: {self.typed}\nChecked Out: Yes\nOwner Name: bob\n"
                             f"Owner Email: bob@example.org\n\nAll Associated Files:\n"
                             f"  {self.listed}\n  {LISTED_MIRROR}\n"),
            self.case("checkout", ["checkout", self.typed], both,
                      expect_files={self.local + ".LCK": ALICE_LOCK, MIRROR + ".LCK": ALICE_LOCK}),
            Case(f"drive-{self.tag}-edit", ["edit", self.typed], conf=EDITOR_CONF,
                 drives=self.drives, files={"{root}/sites.conf": self.sites, **both},
                 expect_files={self.local + ".LCK": ALICE_LOCK, MIRROR + ".LCK": ALICE_LOCK},
                 expect_text={"{root}/editor.log": self.typed + "\nmarker\n"}),
            self.case("checkin", ["checkin", self.typed], locked,
                      expect_files={self.local + ".LCK": None, MIRROR + ".LCK": None}),
            self.case("get", ["get", self.typed],
                      {self.local: "old\n", MIRROR: "new\n"}, ages={self.local: WEEK},
                      stdin="y\n", stdout=GET_WARNING, expect_files={self.local: "new\n"}),
            self.case("put", ["put", self.typed],
                      {self.local: "new\n", MIRROR: "old\n"}, ages={MIRROR: WEEK},
                      stdin="y\n", stdout=PUT_WARNING, expect_files={MIRROR: "new\n"}),
        ]


DRIVES = {"w:": "{root}/wdrive", "n:": "{mirror}/ndrive"}
ON_W = dict(typed="w:\\docs\\Plan.TXT", local="{root}/wdrive/docs/Plan.TXT",
            listed="w:\\docs\\Plan.TXT", drives=DRIVES)
PLACES = [
    Place("plain", "W: = N:\n", **ON_W),
    Place("backslashes", "W:\\ = N:\\\n", **ON_W),
    Place("folder-on-drive", "{root}\\work = N:\n", typed="{root}\\work\\docs\\Plan.TXT",
          local="{root}/work/docs/Plan.TXT", listed="{root_lc}\\work\\docs\\Plan.TXT",
          drives={"n:": "{mirror}/ndrive"}),
]

NOT_MAPPED = "Could not reach 'p:'.\n"
UNMAPPED = {"w:": "{root}/wdrive", "p:": None}
LOCAL = "{root}/wdrive/docs/Plan.TXT"

CASES = [case for place in PLACES for case in place.cases()] + [
    # A drive that is not mapped is a folder that cannot be reached, named once.
    Case("drive-unmapped-stat", ["stat", "w:\\docs\\Plan.TXT"], conf=CONF, drives=UNMAPPED,
         files={"{root}/sites.conf": "W:\\ = P:\\\n", LOCAL: "plan\n"}, exit_code=1,
         stdout="File: w:\\docs\\Plan.TXT\nChecked Out: Unknown\n\nAll Associated Files:\n"
                "  w:\\docs\\Plan.TXT\n  p:\\docs\\Plan.TXT\n{pause}",
         stderr=NOT_MAPPED),
    Case("drive-unmapped-checkout", ["checkout", "w:\\docs\\Plan.TXT"], conf=CONF,
         drives=UNMAPPED, files={"{root}/sites.conf": "W: = P:\n", LOCAL: "plan\n"},
         exit_code=1, stdout="{pause}", stderr=NOT_MAPPED,
         expect_files={LOCAL + ".LCK": ALICE_LOCK}),
    Case("drive-unmapped-checkin-dir", ["checkin_dir", "w:\\docs"], conf=CONF, drives=UNMAPPED,
         files={"{root}/sites.conf": "W: = P:\n", LOCAL: "plan\n", LOCAL + ".LCK": ALICE_LOCK},
         exit_code=1, stdout="{pause}", stderr=NOT_MAPPED, expect_files={LOCAL + ".LCK": None}),
]
