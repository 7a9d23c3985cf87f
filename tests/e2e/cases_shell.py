"""The Explorer-menu commands: the registry keys they write and delete, their confirmations,
and their failures (code 1, no pause). Under Wine they run against Wine's registry; each case
uses a file type of its own and deletes what it wrote."""

from e2e_case import Case

CONF = "VRN_USER = alice\n"
OPEN_WITH = "HKCR\\Applications\\vornik.exe\\shell\\open\\command"
FILE_EXTS = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\."
DIRECTORY_ENTRY = "HKCR\\Directory\\shell\\VRN - Checkin Directory"
ENTRIES = ["Checkin", "Checkout", "Edit", "Get", "Put"]


def command(word):
    return '"{exe}" ' + word + ' "%1"'


def entries(class_key, present=True):
    """The five entries under a class key: captions and command lines, or their absence."""
    expected = {}
    for entry in ENTRIES:
        key = f"HKCR\\{class_key}\\shell\\VRN - {entry}"
        expected[(key, "")] = f"VRN - {entry}" if present else None
        expected[(key + "\\command", "")] = command(entry.lower()) if present else None
    return expected


def type_keys(extension, class_key):
    """What a case that works on a file type may leave, to be deleted before and after."""
    return [f"HKCR\\.{extension}", f"HKCR\\{class_key}", FILE_EXTS + extension, OPEN_WITH]


def installed(extension, class_key):
    return {(OPEN_WITH, ""): command("edit"), (FILE_EXTS + extension, "Application"): "vornik.exe",
            **entries(class_key)}


CASES = [
    Case("install-shell", ["install_shell", "VRNA"], conf=CONF,
         registry=[("HKCR\\.vrna", "", "vrnafile")], cleanup=type_keys("vrna", "vrnafile"),
         stdout="Shell extensions installed for files of type 'vrna'.\n",
         expect_registry={**installed("vrna", "vrnafile"), ("HKCR\\.vrna", ""): "vrnafile"}),
    # Installing again rewrites the same values.
    Case("install-shell-again", ["install_shell", "vrnb"], conf=CONF,
         registry=[("HKCR\\.vrnb", "", "vrnbfile"), ("HKCR\\vrnbfile\\shell\\VRN - Get", "", "x"),
                   ("HKCR\\vrnbfile\\shell\\VRN - Get\\command", "", "old")],
         cleanup=type_keys("vrnb", "vrnbfile"),
         stdout="Shell extensions installed for files of type 'vrnb'.\n",
         expect_registry=installed("vrnb", "vrnbfile")),
    # A type given with its dot keeps it: the extension key read is "..vrnc".
    Case("install-shell-type-with-dot", ["install_shell", ".vrnc"], conf=CONF,
         registry=[("HKCR\\..vrnc", "", "vrncfile")], cleanup=type_keys(".vrnc", "vrncfile"),
         stdout="Shell extensions installed for files of type '.vrnc'.\n",
         expect_registry=installed(".vrnc", "vrncfile")),
    # Without a class key, the open-with registration is written and then the run ends.
    Case("install-shell-type-without-class-key", ["install_shell", "vrnd"], conf=CONF,
         cleanup=type_keys("vrnd", "vrndfile"), exit_code=1,
         stderr="Failed retrieving registry value length.  Error number: 2\n",
         expect_registry={(OPEN_WITH, ""): command("edit"),
                          (FILE_EXTS + "vrnd", "Application"): "vornik.exe"}),
    Case("uninstall-shell", ["uninstall_shell", "VRNE"], conf=CONF,
         registry=[("HKCR\\.vrne", "", "vrnefile"), (OPEN_WITH, "", command("edit")),
                   (FILE_EXTS + "vrne", "Application", "vornik.exe")]
         + [(key, name, text) for (key, name), text in entries("vrnefile").items()],
         cleanup=type_keys("vrne", "vrnefile"),
         stdout="Shell extensions uninstalled for files of type 'vrne'.\n",
         expect_registry={**entries("vrnefile", present=False), ("HKCR\\.vrne", ""): "vrnefile",
                          (OPEN_WITH, ""): command("edit"),
                          (FILE_EXTS + "vrne", "Application"): "vornik.exe"}),
    Case("uninstall-shell-nothing-to-delete", ["uninstall_shell", "vrnf"], conf=CONF,
         registry=[("HKCR\\.vrnf", "", "vrnffile")], cleanup=type_keys("vrnf", "vrnffile"),
         stdout="Shell extensions uninstalled for files of type 'vrnf'.\n",
         expect_registry=entries("vrnffile", present=False)),
    Case("uninstall-shell-type-without-class-key", ["uninstall_shell", "vrng"], conf=CONF,
         cleanup=type_keys("vrng", "vrngfile"), exit_code=1,
         stderr="Failed retrieving registry value length.  Error number: 2\n"),

    Case("install-shell-dir", ["install_shell_dir"], conf=CONF, cleanup=[DIRECTORY_ENTRY],
         stdout="Shell extensions installed for all directories.\n",
         expect_registry={(DIRECTORY_ENTRY + "\\command", ""): command("checkin_dir")}),
    Case("uninstall-shell-dir", ["uninstall_shell_dir"], conf=CONF, cleanup=[DIRECTORY_ENTRY],
         registry=[(DIRECTORY_ENTRY + "\\command", "", command("checkin_dir"))],
         stdout="Shell extensions uninstalled for all directories.\n",
         expect_registry={(DIRECTORY_ENTRY + "\\command", ""): None}),
    Case("uninstall-shell-dir-nothing-to-delete", ["uninstall_shell_dir"], conf=CONF,
         cleanup=[DIRECTORY_ENTRY], stdout="Shell extensions uninstalled for all directories.\n"),
    # These need no vornik.conf value, but vornik.conf itself (see cases_driver).
    Case("install-shell-ignores-further-words", ["install_shell", "vrnh", "extra"], conf=CONF,
         registry=[("HKCR\\.vrnh", "", "vrnhfile")], cleanup=type_keys("vrnh", "vrnhfile"),
         stdout="Shell extensions installed for files of type 'vrnh'.\n"),
]
