#!/usr/bin/env python3
"""Under Wine: the Windows program ended part-way, again and again, by a Windows process
(vornik_kill_rounds.exe, built beside the program: TerminateProcess, as a crash or a closed
window ends it; a kill of a Wine process from outside would leave Wine's own server broken).
Rounds of put (of a file of several MiB to two mirrors), get, checkout and checkin, each ended
after a random time; after each, every copy must be whole (its old or its new content, byte
for byte) and every lock file absent, empty or alice's whole. Leftover ~vrn*.tmp files are
what the guide says a crash leaves; they are counted, not failed.

    killed_under_wine.py --program build/windows/vornik.exe --wine build/windows/wine-run
"""

import argparse
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import run_e2e  # noqa: E402

MIB = 1024 * 1024
ROUNDS = 60
MOST_MS = 500  # the longest wait before the end: about as long as a put takes under Wine
LOCK = "alice||alice@example.org"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--rounds", type=int, default=ROUNDS)
    parser.add_argument("--seed", type=int, default=random.randrange(1 << 30))
    args = parser.parse_args()
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-killed-"))
    try:
        target = run_e2e.Target(args.program, args.wine, scratch, second_drive=False)
        spell = target.spell
        tools, work, m1, m2 = (scratch / n for n in ("program", "work", "m1", "m2"))
        for folder in (tools, work, m1, m2):
            folder.mkdir()
        shutil.copy2(target.program, tools / target.program_name)
        (tools / "vornik.conf").write_text(
            f"VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
            f"VRN_CONFIG_DIR = {spell(tools)}\nVRN_CONFIG_SITES = sites.conf\n")
        (tools / "sites.conf").write_text(f"{spell(work)} = {spell(m1)} = {spell(m2)}\n")
        (scratch / "old.bin").write_bytes(os.urandom(4 * MIB))
        (scratch / "new.bin").write_bytes(os.urandom(4 * MIB))
        for folder in (work, m1, m2):
            shutil.copy2(scratch / "old.bin", folder / "big.bin")
        exe = spell(tools / target.program_name)
        local = spell(work / "big.bin").lower()
        commands = [f"y/y/|{exe} put {local}", f"y/y/|{exe} get {local}",
                    f"|{exe} checkout {local}", f"y/y/|{exe} checkin {local}"]
        report = scratch / "report.txt"
        helper = pathlib.Path(args.program).resolve().with_name("vornik_kill_rounds.exe")
        subprocess.run([args.wine, str(helper), spell(report), str(args.rounds), str(MOST_MS),
                        str(args.seed), LOCK, spell(scratch / "old.bin"),
                        spell(scratch / "new.bin"),
                        *[spell(f / "big.bin") for f in (work, m1, m2)], "--", *commands],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=600, check=False)
        lines = report.read_text(errors="replace").splitlines() if report.is_file() else []
        if os.environ.get("KEEP_REPORT"):
            shutil.copy2(report, os.environ["KEEP_REPORT"])
        rounds = [line for line in lines if line.startswith("round ")]
        ended = [line for line in rounds if " ended after " in line]
        problems = [line for line in lines if line.startswith("PROBLEM") or
                    "could not" in line]
        if len(rounds) < args.rounds:
            problems.append(f"only {len(rounds)} of {args.rounds} rounds ran")
        # A test that never ends the program part-way proves nothing.
        if len(ended) < args.rounds // 4:
            problems.append(f"only {len(ended)} of {len(rounds)} runs were ended part-way")
        left = sum(1 for f in (work, m1, m2) for _ in f.glob("~vrn*.tmp"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for problem in problems:
        print(f"FAIL killed under Wine (seed {args.seed}): {problem}")
    print(f"killed under Wine: {len(rounds)} rounds, {len(ended)} ended part-way, "
          f"{left} temporary files left behind (seed {args.seed})")
    print(f"killed under Wine: {0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
