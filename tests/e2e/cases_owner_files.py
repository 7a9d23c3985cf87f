"""Who has a file open: the owner files Word, Excel, PowerPoint, LibreOffice and CAD programs
leave beside a file while it is open, made here as those programs write them, at the local
copy and at the mirror. stat names each, checkout, edit and put give a notice and go on as
ever, stat_dir --open lists open files, and nothing writes, moves or copies an owner file:
every case checks that each file it laid is still there as it was.

Names outside ASCII come out as each target shows its text: natively the UTF-8 bytes, under
Wine code page 1252 with "?" for what it lacks."""

from e2e_case import Target
from sample import CONF, EDITOR_CONF, PUT_WARNING, QUITTING, SITES

REPORT = "OfficeReport.docx"   # Word's owner file drops two characters of a long name
MEMO = "Memo.doc"              # ... and keeps a short one
BUDGET = "Budget.xlsx"
HALL = "Hall.dwg"
BJORN = "Björn Åberg"          # fits code page 1252
ZOFIA = "Zofia Łuk"            # does not: "Zofia ?uk" under Wine
BOB_LOCK = "bob||bob@example.org"
ALICE_LOCK = "alice||alice@example.org"


def office_owner(name):
    """A 162-byte owner file of Word, Excel or PowerPoint."""
    ansi = name.encode("cp1252", "replace")
    data = bytes([len(ansi)]) + ansi.ljust(53, b" ")
    data += (len(name.encode("utf-16-le")) // 2).to_bytes(2, "little")
    data += name.encode("utf-16-le")
    return data.ljust(162, b"\0")


def libreoffice_owner(full_name, user, computer, when):
    return (f"{full_name},{user},{computer},{when},"
            f"file:///C:/Users/{user}/AppData/Roaming/LibreOffice/4;").encode("utf-8")


CAD_OWNER = b"carol\r\nCAD-03\r\nThursday, December 10, 2026 2:02:05 PM\r\n"
GARBAGE = bytes(range(255, 0, -3)) * 2


def local(name):
    return "{root}/work/" + name


def mirror(name):
    return "{mirror}/work/" + name


def typed(name):
    return "{root}\\work\\" + name


def both(*names):
    laid = {"{root}/sites.conf": SITES}
    for name in names:
        laid[local(name)] = "local\n"
        laid[mirror(name)] = "mirror\n"
    return laid


def stat_head(name):
    return (f"File: {typed(name)}\nChecked Out: No\n\nAll Associated Files:\n"
            f"  {{root_lc}}\\work\\{name}\n  {{mirror_lc}}\\work\\{name}\n")


AT_MIRROR = " at '{mirror_lc}\\work'"
# OfficeReport.docx open in Word at the local copy and in LibreOffice at the mirror.
REPORT_OPEN = {**both(REPORT), local("~$ficeReport.docx"): office_owner(BJORN),
               mirror(".~lock." + REPORT + "#"):
                   libreoffice_owner(ZOFIA, "zofia", "PC-7", "10.12.2026 14:02")}
REPORT_NOTICES = f"'{BJORN}' has it open in Word.\n'{ZOFIA}' has it open in LibreOffice.\n"


def cases_for(t):
    tree = {**REPORT_OPEN, **both(MEMO, BUDGET, "Notes.txt"),
            local(MEMO + ".LCK"): BOB_LOCK, mirror(MEMO + ".LCK"): BOB_LOCK, local("~$" + MEMO): office_owner(BJORN),
            mirror("~$" + BUDGET): b""}
    tree_lines = [typed(MEMO) + ": bob <bob@example.org>",
                  typed(MEMO) + f": open in Word by '{BJORN}'",
                  typed(REPORT) + f": open in Word by '{BJORN}'; open in LibreOffice by '{ZOFIA}'",
                  typed(BUDGET) + ": open in Excel (owner unknown)"]
    # Visited: the four files and the two owner files of the local folder.
    summary = "\n1 of 6 files checked out.\n"

    def copies(name, locked):
        return [{"path": "{root_lc}\\work\\" + name, "locked": locked},
                {"path": "{mirror_lc}\\work\\" + name, "locked": locked}]

    json_files = [
        {"path": typed(MEMO), "holder": "bob", "email": "bob@example.org", "yours": False,
         "since": "2026-12-10T14:02:00+01:00", "copies": copies(MEMO, True),
         "open": [{"program": "Word", "name": BJORN, "computer": None, "since": None,
                   "copy": "{root_lc}\\work\\" + MEMO}]},
        {"path": typed(REPORT), "holder": None, "email": None, "yours": False, "since": None,
         "copies": copies(REPORT, False),
         "open": [{"program": "Word", "name": BJORN, "computer": None, "since": None,
                   "copy": "{root_lc}\\work\\" + REPORT},
                  {"program": "LibreOffice", "name": ZOFIA, "computer": "PC-7",
                   "since": "2026-12-10T14:02", "copy": "{mirror_lc}\\work\\" + REPORT}]},
        {"path": typed(BUDGET), "holder": None, "email": None, "yours": False, "since": None,
         "copies": copies(BUDGET, False),
         "open": [{"program": "Excel", "name": None, "computer": None, "since": None,
                   "copy": "{mirror_lc}\\work\\" + BUDGET}]},
    ]
    return [
        # Both forms of stat's line: at the local copy, and at the mirror with its folder.
        t.case("stat", ["stat", typed(REPORT)], files=REPORT_OPEN,
               stdout=stat_head(REPORT) + f"Open in Word by '{BJORN}'\n"
                      f"Open in LibreOffice by '{ZOFIA}' on PC-7 since 2026-12-10 14:02"
                      + AT_MIRROR + "\n"),
        t.case("stat-short-word-name-and-cad", ["stat", typed(HALL)],
               files={**both(HALL), mirror("Hall.dwl"): CAD_OWNER,
                      local("~$" + HALL): office_owner("ann")},
               stdout=stat_head(HALL) + "Open in Office by 'ann'\n"
                      "Open in CAD by 'carol' on CAD-03 since 2026-12-10 14:02" + AT_MIRROR +
                      "\n"),
        # Owner files that cannot be read as their format: empty, cut short, foreign bytes.
        t.case("stat-unreadable-owner-files", ["stat", typed(HALL)],
               files={**both(HALL), local("~$" + HALL): b"",
                      mirror(".~lock." + HALL + "#"): b"Ann,ann,PC",
                      mirror("Hall.dwl"): GARBAGE},
               stdout=stat_head(HALL) + "Open in Office (owner unknown)\n"
                      "Open in LibreOffice (owner unknown)" + AT_MIRROR + "\n"
                      "Open in CAD (owner unknown)" + AT_MIRROR + "\n"),
        # The notices come first; the run goes on exactly as without them.
        t.case("checkout", ["checkout", typed(REPORT)], files=REPORT_OPEN,
               stdout=REPORT_NOTICES,
               expect_files={local(REPORT + ".LCK"): ALICE_LOCK,
                             mirror(REPORT + ".LCK"): ALICE_LOCK}),
        t.case("checkout-held-by-bob", ["checkout", typed(REPORT)],
               files={**REPORT_OPEN, mirror(REPORT + ".LCK"): BOB_LOCK}, stdin="n\n",
               stdout=REPORT_NOTICES + "File is checked out by 'bob', override checkout? " +
                      QUITTING,
               expect_files={local(REPORT + ".LCK"): None}),
        t.case("edit", ["edit", typed(REPORT)], conf=EDITOR_CONF, files=REPORT_OPEN,
               stdout=REPORT_NOTICES,
               expect_files={local(REPORT + ".LCK"): ALICE_LOCK},
               expect_text={"{root}/editor.log": typed(REPORT) + "\nmarker\n"}),
        t.case("put-after-the-holder-line", ["put", typed(REPORT)],
               files={**REPORT_OPEN, mirror(REPORT + ".LCK"): BOB_LOCK},
               ages={local(REPORT): 10, mirror(REPORT): 100}, stdin="y\n",
               stdout="File is checked out by 'bob'.\n" + REPORT_NOTICES + PUT_WARNING,
               expect_files={mirror(REPORT): "local\n"}),
        t.case("put-refused", ["put", typed(REPORT)], files=REPORT_OPEN,
               ages={local(REPORT): 100, mirror(REPORT): 10}, stdin="y\nn\n",
               stdout=REPORT_NOTICES + PUT_WARNING +
                      "\nAt least one remote file is more recent than the local file.\n"
                      "Are you sure you wish to overwrite all remote files? " + QUITTING),
        # get gives no notice, and neither get nor put copies an owner file.
        t.case("get", ["get", typed(REPORT)], files=REPORT_OPEN,
               ages={local(REPORT): 100, mirror(REPORT): 10}, stdin="y\n",
               stdout="This will overwrite the local copy with the most recent remote copy.\n"
                      "Are you sure you wish to proceed? ",
               expect_files={local(REPORT): "mirror\n"}),
        *[t.case(f"{word}-of-an-owner-file", [word, typed("~$ficeReport.docx")],
                 files={**REPORT_OPEN, mirror("~$ficeReport.docx"): office_owner("ann")},
                 exit_code=1, stdout="{pause}",
                 stderr="'" + typed("~$ficeReport.docx") + "' is kept by Word while a file is "
                        "open; vornik never copies it.\n")
          for word in ("get", "put")],
        # stat_dir --open: held files first, then open ones, held or not, then the summary.
        t.case("stat-dir-open", ["stat_dir", "{root}\\work", "--open"], files=tree,
               stdout="\n".join(tree_lines) + "\n" + summary, unordered_stdout=True),
        t.case("stat-dir-open-json", ["stat_dir", "{root}\\work", "--open", "--json"],
               files=tree, times={local(MEMO + ".LCK"): 1796907720}, stdout=None,
               env={"TZ": "CET-1CEST,M3.5.0,M10.5.0/3"},
               stdout_json={"folder": "{root}\\work", "files": json_files, "visited": 6,
                            "checked_out": 1, "checked_out_by_you": 0, "complete": True}),
        # Without --open, stat_dir and checkin_dir are as they always were.
        t.case("stat-dir-plain", ["stat_dir", "{root}\\work"], files=tree,
               stdout=tree_lines[0] + "\n" + summary),
        t.case("checkin-dir", ["checkin_dir", "{root}\\work"],
               files={**tree, local(REPORT + ".LCK"): ALICE_LOCK,
                      mirror(REPORT + ".LCK"): ALICE_LOCK}, stdin="n\n",
               stdout="File is checked out by 'bob', checkin anyway?\n"
                      "[Y]es, [N]o, Yes to [A]ll, N[O] to All: Skipping...\n\n",
               expect_files={local(REPORT + ".LCK"): None, mirror(REPORT + ".LCK"): None}),
        # A lock beside an owner file is never offered, nor removed.
        t.case("checkin-dir-never-offers-an-owner-file", ["checkin_dir", "{root}\\work"],
               files={**REPORT_OPEN, local("~$ficeReport.docx.LCK"): BOB_LOCK,
                      local("~$" + MEMO): office_owner(BJORN),
                      local("~$" + MEMO + ".LCK"): ALICE_LOCK}),
    ]


CASES = [case for name in ("native", "wine")
         for case in cases_for(Target(name, "owner", conf=CONF, others_unchanged=True))]
