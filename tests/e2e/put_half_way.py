#!/usr/bin/env python3
"""put to four mirrors side by side, two of which fill up half-way through the copy (each a
small tmpfs of its own): the other two get the new file whole, the two that filled up keep
their old copy, byte for byte, no temporary file is left anywhere, and the two failures are
named in the order of the copy list, as one copy after another named them.

Needs root to mount; where it cannot, it prints one NOT RUN line, never a pass. Under Wine
the mirrors are reached through drive Z:.

    put_half_way.py --program build/default/vornik
    put_half_way.py --program build/windows/vornik.exe --wine build/windows/wine-run
"""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_e2e  # noqa: E402

MIB = 1024 * 1024
QUESTION = ("This will overwrite all remote copies with the local copy.\n"
            "Are you sure you wish to proceed? ")


def why_not_run():
    if os.geteuid() != 0:
        return "needs root to mount a small file system"
    if shutil.which("mount") is None:
        return "no mount command"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine")
    args = parser.parse_args()
    reason = why_not_run()
    if reason:
        print(f"NOT RUN put half-way: {reason}")
        print("put half-way: 0 passed, 0 failed, 1 skipped")
        return 0
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-half-way-"))
    mounted, problems = [], []
    try:
        target = run_e2e.Target(args.program, args.wine, scratch, second_drive=False)
        tools, work = scratch / "tools-of-the-user", scratch / "work"
        mirrors = [scratch / name for name in ("m1", "full1", "m3", "full2")]
        for folder in [tools, work] + mirrors:
            folder.mkdir()
        for full in (mirrors[1], mirrors[3]):
            # Room for half of the new file: the copy fails part way through.
            result = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", str(full)],
                                    capture_output=True, text=True, check=False)
            if result.returncode != 0:
                print(f"NOT RUN put half-way: mount refused: {result.stderr.strip()}")
                print("put half-way: 0 passed, 0 failed, 1 skipped")
                return 0
            mounted.append(full)
        shutil.copy2(target.program, tools / target.program_name)
        (tools / "vornik.conf").write_text(
            f"VRN_USER = alice\nVRN_CONFIG_DIR = {target.spell(tools)}\n"
            "VRN_CONFIG_SITES = sites.conf\n")
        (tools / "sites.conf").write_text(
            " = ".join(target.spell(folder) for folder in [work] + mirrors) + "\n")
        new = os.urandom(4 * MIB)
        (work / "big.bin").write_bytes(new)
        old = {mirror: f"old copy at {mirror.name}\n".encode() for mirror in mirrors}
        for mirror, content in old.items():
            (mirror / "big.bin").write_bytes(content)
            os.utime(mirror / "big.bin", (1, 1))

        local = target.spell(work / "big.bin")
        result = target.run(target.word0("backslash", tools), ["put", local], b"y\n", scratch,
                            tools)
        stdout = run_e2e.normalise(result.stdout)
        stderr = run_e2e.normalise(result.stderr)
        # put reaches the local file through its lower-cased path on Windows; each copy is
        # its group folder as the site table lists it (lower case) and the name as typed.
        source = local.lower() if args.wine else local
        # Each line ends in the system's reason: the disk is full. (Wine's C run-time fails
        # such a write as an invalid parameter, with no system error: a reason is all it
        # can be held to there.)
        full_disk = target.reasons["why_disk_full"] if not args.wine else "REASON"
        expected = "".join(f"Could not copy '{source}' to '{target.spell(full).lower()}\\big.bin': "
                           f"{full_disk}.\n" for full in (mirrors[1], mirrors[3]))
        if args.wine:
            stderr = re.sub(r"(big\.bin'): [^\n]+\.\n", r"\1: REASON.\n", stderr)
        if result.returncode != 1:
            problems.append(f"exit code {result.returncode}, not 1")
        if not stdout.startswith(QUESTION):
            problems.append(f"standard output {stdout!r}")
        if stderr != expected:
            problems.append(f"standard error {stderr!r}, not {expected!r}")
        for mirror in mirrors:
            content = (mirror / "big.bin").read_bytes()
            wanted = old[mirror] if mirror.name.startswith("full") else new
            if content != wanted:
                problems.append(f"{mirror.name}/big.bin holds {len(content)} bytes, not the "
                                f"{'old' if wanted is old[mirror] else 'new'} {len(wanted)}")
            left = [p.name for p in mirror.iterdir() if p.name.startswith("~vrn")]
            if left:
                problems.append(f"{mirror.name}: temporary files left: {left}")
    finally:
        for full in mounted:
            subprocess.run(["umount", str(full)], check=False)
        shutil.rmtree(scratch, ignore_errors=True)
    for problem in problems:
        print(f"FAIL put half-way: {problem}")
    print(f"put half-way: {0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
