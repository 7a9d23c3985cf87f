#!/usr/bin/env python3
"""Checks the Windows release as a user gets it: what the zip holds, that vornik.exe carries
its version resource and manifest and needs no DLL beyond Windows' own (read back with
MinGW-w64's objdump), and that the unpacked program works under Wine: with the example
files filled in, and through the whole end-to-end suite; and its HTML pages in a real browser
(check_pages.py). The zip's program must be the build's (beside the Wine wrapper): this is
where the Windows end-to-end suite runs, once.

    check_package.py --zip "$(scripts/package)" --wine build/windows/wine-run
"""

import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
NAMES = {"vornik.exe", "vornik.conf.example", "sites.conf.example", "vornik-guide.txt",
         "vornik-guide.html", "vornik-changes.html", "example/alice/vornik.conf", "example/bob/vornik.conf",
         "example/sites.conf", "example/steps.txt"}
WINDOWS_DLLS = {"kernel32.dll", "msvcrt.dll", "advapi32.dll", "user32.dll", "shell32.dll",
                "ws2_32.dll", "ucrtbase.dll"}
OBJDUMP = "x86_64-w64-mingw32-objdump"


def resource_bytes(exe):
    """The .rsrc section of the program, from objdump's hex dump."""
    dump = subprocess.run([OBJDUMP, "-s", "-j", ".rsrc", str(exe)], check=True,
                          capture_output=True, text=True).stdout
    data = bytearray()
    for line in dump.splitlines():
        match = re.match(r"^ [0-9a-f]+ ((?:[0-9a-f]{2,8} ){1,4})", line + " ")
        if match:
            data += bytes.fromhex(match.group(1).replace(" ", ""))
    return bytes(data)


def check_program(exe, version, problems):
    rsrc = resource_bytes(exe)
    utf16 = lambda text: text.encode("utf-16-le")  # noqa: E731
    for key, value in (("ProductName", "vornik"), ("FileVersion", version),
                       ("ProductVersion", version), ("FileDescription", "vornik: ")):
        if not re.search(re.escape(utf16(key)) + b"(?:\\x00\\x00)+" + re.escape(utf16(value)),
                         rsrc):
            problems.append(f"version resource: no {key} {value!r}")
    for needed in (b'level="asInvoker"', b"longPathAware", b"supportedOS"):
        if needed not in rsrc:
            problems.append(f"manifest: no {needed.decode()}")
    if b"activeCodePage" in rsrc:
        problems.append("manifest: sets a code page")
    imports = subprocess.run([OBJDUMP, "-p", str(exe)], check=True, capture_output=True,
                             text=True).stdout
    dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", imports)}
    if not dlls or dlls - WINDOWS_DLLS:
        problems.append(f"needs DLLs beyond Windows' own: {sorted(dlls - WINDOWS_DLLS)}")


def filled_in(text, replacements):
    for old, new in replacements:
        text = text.replace(old, new)
    return text


def check_examples(unpacked, wine, scratch, problems):
    """A user's installation made from the examples, only the paths filled in."""
    spell = lambda path: "Z:" + str(path).replace("/", "\\")  # noqa: E731
    tools, work, mirror = scratch / "tools", scratch / "work" / "docs", scratch / "mirror" / "docs"
    for folder in (tools, work, mirror):
        folder.mkdir(parents=True)
    shutil.copy2(unpacked / "vornik.exe", tools / "vornik.exe")
    conf = (unpacked / "vornik.conf.example").read_text()
    # A note that held an equals sign would be read as a setting.
    for line in conf.splitlines():
        if "=" in line and not line.startswith("VRN_"):
            problems.append(f"examples: vornik.conf.example reads a note as a setting: {line!r}")
    (tools / "vornik.conf").write_text(filled_in(conf, [("C:\\Tools\\vornik", spell(tools))]))
    sites = (unpacked / "sites.conf.example").read_text()
    (tools / "sites.conf").write_text(filled_in(sites, [
        ("C:\\Work\\Docs\\Drawings", spell(scratch / "work" / "drawings")),
        ("C:\\Work\\Docs", spell(work)), ("\\\\server\\share\\Docs", spell(mirror)),
        ("D:\\Backup\\Docs", spell(scratch / "backup" / "docs"))]))
    (work / "plan.txt").write_text("plan\n")

    def vornik(*words, stdin=b""):
        line = " ".join([spell(tools / "vornik.exe")] + list(words))
        return subprocess.run([wine, "cmd", "/c", line], input=stdin, capture_output=True,
                              timeout=120, check=False)

    plan = spell(work / "plan.txt")
    backup = spell(scratch / "backup" / "docs").lower()
    listed = "\r\n  ".join(p.lower() + "\\plan.txt" for p in
                           (spell(work), spell(mirror), backup))
    # The backup drive's folder does not exist: it is named, no lock found elsewhere says
    # nothing of it, and the run ends with 1 after the pause.
    not_reached = f"Could not reach '{backup}'.\r\n".encode("latin-1")
    expected = ("File: " + plan + "\r\nChecked Out: Unknown\r\n\r\nAll Associated Files:\r\n  "
                + listed + "\r\nPress any key to continue... ")
    result = vornik("stat", plan)
    if (result.returncode, result.stdout.decode("latin-1"), result.stderr) != \
            (1, expected, not_reached):
        problems.append(f"examples: stat gave {result!r}")
    result = vornik("checkout", plan)
    lock = (mirror / "plan.txt.LCK")
    if not lock.is_file() or lock.read_bytes() != b"alice||alice@example.org":
        problems.append(f"examples: checkout left {lock}: {lock.exists()}")
    if result.returncode != 1 or result.stderr != not_reached:
        problems.append(f"examples: checkout gave {result!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--zip", required=True)
    parser.add_argument("--wine", required=True)
    args = parser.parse_args()
    wine = str(pathlib.Path(args.wine).resolve())
    problems = []
    with zipfile.ZipFile(args.zip) as archive:
        names = set(archive.namelist())
        if names != NAMES:
            problems.append(f"zip: holds {sorted(names)}")
        for name in NAMES & names - {"vornik.exe"}:
            text = archive.read(name)
            if b"\n" in text.replace(b"\r\n", b"") or b"\r\n" not in text:
                problems.append(f"zip: {name} has not Windows line ends throughout")
        with tempfile.TemporaryDirectory(prefix="vornik-package-") as folder:
            unpacked = pathlib.Path(folder) / "unpacked"
            archive.extractall(unpacked)
            built = pathlib.Path(wine).parent / "vornik.exe"
            if (unpacked / "vornik.exe").read_bytes() != built.read_bytes():
                problems.append(f"zip: vornik.exe is not the one built at {built}")
            version = re.fullmatch(r"vornik-(.+)-windows-x64\.zip",
                                   pathlib.Path(args.zip).name).group(1)
            check_program(unpacked / "vornik.exe", version, problems)
            check_examples(unpacked, wine, pathlib.Path(folder) / "user", problems)
            suite = subprocess.run([sys.executable, str(HERE.parent / "e2e" / "run_e2e.py"),
                                    "--program", str(unpacked / "vornik.exe"), "--wine", wine,
                                    "--stand-in-editor",
                                    str(pathlib.Path(wine).parent / "vornik_stand_in_editor.exe")],
                                   capture_output=True, text=True, check=False)
            if suite.returncode != 0:
                problems.append("e2e suite against the unpacked program:\n" + suite.stdout)
            else:
                print(suite.stdout.strip().splitlines()[-1].replace("e2e:", "e2e (unpacked):"))
            # The pages as the release carries them, in a real browser (Debian's Python has
            # python3-selenium).
            pages = subprocess.run(["/usr/bin/python3", str(HERE / "check_pages.py"),
                                    str(unpacked / "vornik-guide.html"),
                                    str(unpacked / "vornik-changes.html")],
                                   capture_output=True, text=True, check=False)
            if pages.returncode != 0:
                problems.append("the release's pages in the browser:\n" + pages.stdout +
                                pages.stderr)
            else:
                print(pages.stdout.strip().splitlines()[-1])
    for problem in problems:
        print(f"FAIL {problem}")
    print(f"package: {0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
