"""Names in any script: Greek, Chinese, Polish and an emoji, in the folders and files the user
names, in the site file, in vornik.conf and in the program's own folder.

Natively names are bytes, UTF-8 here, and come out as they went in. Under Wine the program
reads its command line as Windows keeps it and reaches files by the wide calls; its output,
piped, is in the ANSI code page (1252), where a character the code page lacks shows as "?"
and every other is the byte it always was. The cases say what each target shows."""

from e2e_case import Target

GREEK = "Σχέδιο.txt"
CHINESE = "計劃.txt"
POLISH = "Zażółć gęślą.txt"
EMOJI = "plan 🙂.txt"
LATIN = "Büro.txt"  # fits code page 1252: its byte 0xFC, as before
NAMES = [GREEK, CHINESE, POLISH, EMOJI, LATIN]
FOLDER = "Έργα"  # the working folder and the mirror's

SITES = "{root}\\" + FOLDER + " = {mirror}\\" + FOLDER + "\n"
BOM = b"\xef\xbb\xbf"
CONF = ("VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
        "VRN_CONFIG_DIR = {root}\nVRN_CONFIG_SITES = sites.conf\n")
ALICE_LOCK = "alice||alice@example.org"


def typed(name):
    return "{root}\\" + FOLDER + "\\" + name


def local(name):
    return "{root}/" + FOLDER + "/" + name


def mirror(name):
    return "{mirror}/" + FOLDER + "/" + name


def files(*names, sites=None):
    """The site file in UTF-8 and each named file at both copies."""
    laid = {"{root}/sites.conf": sites if sites is not None else SITES.encode("utf-8")}
    for name in names:
        laid[local(name)] = "local\n"
        laid[mirror(name)] = "mirror\n"
    return laid


def stat_output(name, holder="alice", email="alice@example.org"):
    return (f"File: {typed(name)}\nChecked Out: Yes\nOwner Name: {holder}\n"
            f"Owner Email: {email}\n\nAll Associated Files:\n"
            f"  {{root_lc}}\\{FOLDER}\\{name}\n  {{mirror_lc}}\\{FOLDER}\\{name}\n")


def cases_for(t):
    cases = []
    # stat of each name, held by alice at the mirror: the name as typed, and as the site
    # table's folder joins it.
    for index, name in enumerate(NAMES):
        cases.append(t.case(f"stat-{index}", ["stat", typed(name)],
                            files={**files(name), mirror(name) + ".LCK": ALICE_LOCK},
                            stdout=stat_output(name)))

    cases += [
        t.case("checkout", ["checkout", typed(GREEK)], files=files(GREEK),
               expect_files={local(GREEK) + ".LCK": ALICE_LOCK,
                             mirror(GREEK) + ".LCK": ALICE_LOCK}),
        t.case("checkin", ["checkin", typed(CHINESE)],
               files={**files(CHINESE), local(CHINESE) + ".LCK": ALICE_LOCK,
                      mirror(CHINESE) + ".LCK": ALICE_LOCK},
               expect_files={local(CHINESE) + ".LCK": None, mirror(CHINESE) + ".LCK": None}),
        t.case("get", ["get", typed(POLISH)], files=files(POLISH),
               ages={local(POLISH): 100, mirror(POLISH): 10}, stdin="y\n",
               stdout=("This will overwrite the local copy with the most recent remote copy.\n"
                       "Are you sure you wish to proceed? "),
               expect_files={local(POLISH): "mirror\n", mirror(POLISH): "mirror\n"}),
        t.case("put", ["put", typed(EMOJI)], files=files(EMOJI),
               ages={local(EMOJI): 10, mirror(EMOJI): 100}, stdin="y\n",
               stdout=("This will overwrite all remote copies with the local copy.\n"
                       "Are you sure you wish to proceed? "),
               expect_files={local(EMOJI): "local\n", mirror(EMOJI): "local\n"}),
        # The editor gets the name whole, in UTF-8 in its log whatever the target, while the
        # lock stands.
        t.case("edit", ["edit", typed(EMOJI)],
               conf=(CONF + "VRN_EDITOR = {probe}\n").encode("utf-8"), files=files(EMOJI),
               expect_files={local(EMOJI) + ".LCK": ALICE_LOCK,
                             "{root}/probe.exe.log": (typed(EMOJI) + "\nlocked\n").encode()}),
        # checkin_dir releases alice's files at every copy and asks about bob's.
        t.case("checkin-dir", ["checkin_dir", "{root}\\" + FOLDER],
               files={**files(GREEK, CHINESE, POLISH),
                      local(GREEK) + ".LCK": ALICE_LOCK, mirror(GREEK) + ".LCK": ALICE_LOCK,
                      local(CHINESE) + ".LCK": ALICE_LOCK,
                      local(POLISH) + ".LCK": "bob||"},
               stdin="n\n",
               stdout=("File is checked out by 'bob', checkin anyway?\n"
                       "[Y]es, [N]o, Yes to [A]ll, N[O] to All: Skipping...\n\n"),
               expect_files={local(GREEK) + ".LCK": None, mirror(GREEK) + ".LCK": None,
                             local(CHINESE) + ".LCK": None, local(POLISH) + ".LCK": "bob||"}),
        t.case("stat-dir", ["stat_dir", "{root}\\" + FOLDER],
               files={**files(GREEK, CHINESE, EMOJI),
                      local(GREEK) + ".LCK": ALICE_LOCK, mirror(GREEK) + ".LCK": ALICE_LOCK,
                      mirror(EMOJI) + ".LCK": "bob||"},
               stdout=(f"{typed(GREEK)}: alice <alice@example.org>\n"
                       f"{typed(EMOJI)}: bob [locked at 1 of 2 copies]\n"
                       "\n2 of 3 files checked out, 1 by you.\n"),
               unordered_stdout=True),
        # The site file with a byte-order mark reads as without one.
        t.case("site-file-with-bom", ["stat", typed(GREEK)],
               files={**files(GREEK, sites=BOM + SITES.encode("utf-8")),
                      mirror(GREEK) + ".LCK": ALICE_LOCK},
               stdout=stat_output(GREEK)),
        # Lock files: alice's name in Greek, or one code page 1252 holds.
        t.case("checkout-as-greek-user", ["checkout", typed(CHINESE)],
               conf=CONF.replace("alice", "Ζωή").encode("utf-8"), files=files(CHINESE),
               expect_files={local(CHINESE) + ".LCK": "Ζωή||Ζωή@example.org".encode("utf-8")}),
        t.case("stat-held-by-greek-user", ["stat", typed(CHINESE)],
               files={**files(CHINESE), local(CHINESE) + ".LCK": "Ζωή||".encode("utf-8")},
               stdout=stat_output(CHINESE, "Ζωή", "")),
        # The Explorer entries of a program whose folder has such a name.
        t.case("install-shell-dir", ["install_shell_dir"], program_dir="{root}/Πρόγραμμα",
               cleanup=["HKCR\\Directory\\shell\\VRN - Checkin Directory"],
               stdout="Shell extensions installed for all directories.\n",
               expect_registry={("HKCR\\Directory\\shell\\VRN - Checkin Directory\\command", ""):
                                '"{exe}" checkin_dir "%1"'}),
    ]
    return cases


NATIVE, WINE = (Target(name, "unicode", conf=CONF.encode("utf-8")) for name in ("native", "wine"))
CASES = cases_for(NATIVE) + cases_for(WINE) + [
    # An editor named without its extension is started through cmd, which must hand the name
    # on whole as well (the stand-in then logs to probe.log, after its name as started).
    WINE.case("edit-through-cmd", ["edit", typed(GREEK)],
              conf=(CONF + "VRN_EDITOR = {root}\\probe\n").encode("utf-8"), files=files(GREEK),
              expect_files={"{root}/probe.log": (typed(GREEK) + "\nlocked\n").encode()}),
    # Under Windows a lock file is written in the ANSI code page when the name fits it, as
    # ever; a site file or lock file in that code page reads as such.
    WINE.case("checkout-as-latin-user", ["checkout", typed(GREEK)],
              conf=CONF.replace("alice", "Zoë").encode("utf-8"), files=files(GREEK),
              expect_files={local(GREEK) + ".LCK": "Zoë||Zoë@example.org".encode("cp1252")}),
    WINE.case("stat-held-in-code-page", ["stat", typed(GREEK)],
              files={**files(GREEK), local(GREEK) + ".LCK": "Zoë||".encode("cp1252")},
              stdout=stat_output(GREEK, "Zoë", "")),
    WINE.case("site-file-in-code-page", ["stat", "{root}\\Büro\\" + LATIN],
              files={"{root}/sites.conf": "{root}\\Büro = {mirror}\\Büro\n".encode("cp1252"),
                     "{root}/Büro/" + LATIN: "x", "{mirror}/Büro/" + LATIN + ".LCK": ALICE_LOCK},
              stdout=("File: {root}\\Büro\\Büro.txt\nChecked Out: Yes\nOwner Name: alice\n"
                      "Owner Email: alice@example.org\n\nAll Associated Files:\n"
                      "  {root_lc}\\büro\\Büro.txt\n  {mirror_lc}\\büro\\Büro.txt\n")),
]
