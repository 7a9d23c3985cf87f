#!/usr/bin/env python3
"""Concurrent runs: several users' runs of the program on the same files at the same moment.

1. Two checkouts of one free file with many mirrors at once, by two users, round after
   round: every copy ends held by one and the same user (or, both having backed off, by
   nobody), whose run ended in silence; the other run was asked about that holder. Neither
   run fails, and in some rounds the two runs overlap.
2. The same with each user's working folder private (a folder of their own, beside the
   other's) and only the mirrors shared, as many teams work: the mirrors decide, and every
   mirror ends held by one user, whose own copy is held too, while the other's copy is free
   again and that run was asked about the holder.
3. put racing get and a plain reader: one run copies the local file over two mirrors while
   another, at the last mirror, gets the newest copy, and a reader reads the mirrors all the
   while. Every read sees the whole old or the whole new content; both runs succeed; every
   copy ends new.
4. checkin_dir over a tree while files are created and removed in it: the run ends normally,
   releases this user's files and nothing else changes.

    concurrency.py --program build/default/vornik
    concurrency.py --program build/windows/vornik.exe --wine build/windows/wine-run

The runs start as the end-to-end suite starts them (run_e2e.py), each from a folder of its
own with its own vornik.conf; under Wine without cmd, as Explorer starts the program: what
the race is about happens in the program, and a start of Wine's cmd costs as much again.
"""

import argparse
import os
import pathlib
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import run_e2e  # noqa: E402  (beside this file)

MIB = 1024 * 1024
ALICE = "alice||alice@example.org"
BOB = "bob||bob." + "b" * 100 + "@example.org"  # longer, so that a mix of the two shows
USERS = {"alice": ALICE, "bob": BOB}
NAMES = {ALICE: "alice", BOB: "bob", None: "nobody"}
# What a run that finds the other's lock, at the start or while taking the file, says: it is
# asked, and with no answer quits.
ASKED = {user: f"File is checked out by '{user}', override checkout? Quitting.\n{{pause}}"
         for user in USERS}


class Suite:
    def __init__(self, target, slow_share=None):
        self.target = target
        # Natively, the library that puts the mirrors of the private-folder race on a stand-in
        # for a share, so that the program's calls to them run side by side there.
        self.slow_share = slow_share
        self.extra_env = None
        self.root = target.scratch / "root"
        self.mirror = target.mirror_root / "mirror"
        self.problems = []
        self.notes = []  # how often the race was close, to show that it was run at all
        for user, lock in USERS.items():
            bin_dir = self.root / user / "bin"
            bin_dir.mkdir(parents=True)
            shutil.copy2(target.program, bin_dir / target.program_name)
            email = lock.split("||", 1)[1]
            (bin_dir / "vornik.conf").write_text(
                f"VRN_USER = {user}\nVRN_EMAIL = {email}\n"
                f"VRN_CONFIG_DIR = {target.spell(self.root)}\n"
                f"VRN_CONFIG_SITES = sites-{user}.conf\n")

    def sites(self, text, user=None):
        """The site file of one user, or of every user."""
        for name in [user] if user else USERS:
            (self.root / f"sites-{name}.conf").write_text(text)

    def spell(self, path):
        return self.target.spell(path)

    def run(self, user, words, stdin=b""):
        bin_dir = self.root / user / "bin"
        return self.target.run(self.target.word0("backslash", bin_dir), words, stdin, self.root,
                               bin_dir, without_cmd=True, extra_env=self.extra_env)

    def run_together(self, runs):
        """Starts the runs, (user, words, stdin) each, at one moment; gives their results.
        self.overlapped then tells whether the runs were all under way at one moment."""
        results = [None] * len(runs)
        spans = [(0.0, 0.0)] * len(runs)
        barrier = threading.Barrier(len(runs))

        def one(index):
            barrier.wait()
            start = time.monotonic()
            try:
                results[index] = self.run(*runs[index])
            except Exception as error:  # the suite reports it with the others
                results[index] = error
            spans[index] = (start, time.monotonic())

        threads = [threading.Thread(target=one, args=(i,)) for i in range(len(runs))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.overlapped = max(start for start, _ in spans) < min(end for _, end in spans)
        return results

    def fail(self, round_number, what):
        self.problems.append(f"round {round_number}: {what}")

    def check_runs(self, round_number, results, allowed_stdout=None):
        for result in results:
            if isinstance(result, Exception):
                self.fail(round_number, f"could not run: {result!r}")
                continue
            stdout = run_e2e.normalise(result.stdout)
            if result.returncode != 0 or result.stderr:
                self.fail(round_number, f"exit code {result.returncode}, standard error "
                                        f"{run_e2e.normalise(result.stderr)!r}")
            elif allowed_stdout is not None and stdout not in allowed_stdout:
                self.fail(round_number, f"standard output {stdout!r}")

    def check_no_leftovers(self, round_number):
        for folder in (self.root, self.mirror):
            for leftover in folder.rglob("~vrn*.tmp"):
                self.fail(round_number, f"temporary file left behind: {leftover}")

    def checkout_race(self, rounds, locks, words, judge):
        """Rounds in which both users check out at one moment (words[user] their run's words),
        each from no lock at all: judge(round_number, outputs) looks at the locks a round left,
        given what each user's run said."""
        overlapped = 0
        for round_number in range(rounds):
            for lock in locks:
                lock.unlink(missing_ok=True)
            users = list(USERS)
            results = self.run_together([(user, words[user], b"") for user in users])
            self.check_runs(round_number, results, {""} | set(ASKED.values()))
            overlapped += self.overlapped
            self.check_no_leftovers(round_number)
            if any(isinstance(r, Exception) for r in results):
                continue
            judge(round_number,
                  {user: run_e2e.normalise(r.stdout) for user, r in zip(users, results)})
        self.notes.append(f"the runs overlapped in {overlapped} rounds")
        if overlapped == 0:
            self.problems.append("the two runs never overlapped: the race was not run")

    def single_holder(self, round_number, locks, what):
        """The user whose lock every one of locks holds, or None (named as a failure)."""
        held = {lock.read_text() if lock.is_file() else None for lock in locks}
        holders = [user for user, text in USERS.items() if held == {text}]
        if holders:
            return holders[0]
        names = sorted(NAMES.get(text, repr(text)) for text in held)
        self.fail(round_number, f"the {what} are not held by one user: {names}")
        return None

    def checkouts(self, rounds):
        """Two users check out one free file at the same moment."""
        # Many mirrors make each run write many lock files, so that the runs overlap even
        # where starting a process takes long and varies.
        work = self.root / "work"
        folders = [work] + [self.mirror / f"work{n:02d}" for n in range(40)]
        for folder in folders:
            folder.mkdir(parents=True)
            (folder / "Plan.TXT").write_text("plan\n")
        self.sites(" = ".join(self.spell(f) for f in folders) + "\n")
        locks = [folder / "Plan.TXT.LCK" for folder in folders]

        def judge(round_number, outputs):
            if not any(lock.is_file() for lock in locks):
                # Both backed off: then both were asked.
                if "" in outputs.values():
                    self.fail(round_number, f"no lock stands, yet a run said nothing: {outputs}")
                return
            holder = self.single_holder(round_number, locks, "copies")
            if holder is None:
                return
            silent = [user for user, text in outputs.items() if text == ""]
            if silent != [holder]:
                self.fail(round_number, f"{holder} holds every copy, but {silent} were told "
                                        f"they hold the file: {outputs}")
            for user, text in outputs.items():
                if user != holder and text != ASKED[holder]:
                    self.fail(round_number, f"{user} was not asked about {holder}: {text!r}")

        words = {user: ["checkout", self.spell(work / "Plan.TXT")] for user in USERS}
        self.checkout_race(rounds, locks, words, judge)

    def private_checkouts(self, rounds):
        """Two users, each in a working folder of their own, check out their copies of one
        free file at the same moment; the mirrors are shared."""
        mirrors = [self.mirror / f"shared{n:02d}" for n in range(40)]
        works = {user: self.root / user / "work" for user in USERS}
        for folder in mirrors + list(works.values()):
            folder.mkdir(parents=True)
            (folder / "Plan.TXT").write_text("plan\n")
        for user, work in works.items():
            self.sites(" = ".join(self.spell(f) for f in [work] + mirrors) + "\n", user)
        shared = [folder / "Plan.TXT.LCK" for folder in mirrors]
        own = {user: work / "Plan.TXT.LCK" for user, work in works.items()}
        if self.slow_share:
            self.extra_env = {"LD_PRELOAD": self.slow_share, "VRN_SLOW_PREFIX": str(self.mirror),
                              "VRN_SLOW_MICROSECONDS": "2000"}
            self.notes.append("the mirrors on a share 2 ms away")

        def judge(round_number, outputs):
            holder = self.single_holder(round_number, shared, "mirrors")
            if holder is None:
                return
            for user, text in outputs.items():
                lock = own[user]
                mine = lock.read_text() if lock.is_file() else None
                if user == holder and (mine != USERS[user] or text != ""):
                    self.fail(round_number, f"{user} holds the mirrors, but their own copy "
                                            f"holds {NAMES.get(mine, mine)} and they were "
                                            f"told {text!r}")
                if user != holder and (mine is not None or text != ASKED[holder]):
                    self.fail(round_number, f"{user} lost to {holder}, but their own copy "
                                            f"holds {NAMES.get(mine, mine)} and they were "
                                            f"told {text!r}")

        words = {user: ["checkout", self.spell(works[user] / "Plan.TXT")] for user in USERS}
        self.checkout_race(rounds, shared + list(own.values()), words, judge)

    def put_and_get(self, rounds):
        """put from a over b and c, while get at c takes the newest copy and a reader reads b
        and c."""
        folders = [self.root / "a", self.mirror / "b", self.mirror / "c"]
        for folder in folders:
            folder.mkdir(parents=True)
        self.sites(" = ".join(self.spell(f) for f in folders) + "\n")
        copies = [folder / "data.bin" for folder in folders]
        old = b"old " * (MIB // 4)
        new = b"NEW." * (MIB // 4) + b"end"  # another length too: a cut shows either way
        reads = 0
        for round_number in range(rounds):
            copies[0].write_bytes(new)
            # Older than a: put asks once and get takes a, or b once it is new.
            older = copies[0].stat().st_mtime - 100
            for copy in copies[1:]:
                copy.write_bytes(old)
                os.utime(copy, (older, older))
            reading = threading.Event()
            reading.set()
            seen = []

            def read_all():
                while reading.is_set():
                    for copy in copies[1:]:
                        try:
                            seen.append(copy.read_bytes())
                        except OSError:  # between a rename's steps on some hosts: no read
                            pass
                    # Hundreds of reads a second, and a core left to the runs themselves.
                    time.sleep(0.002)

            reader = threading.Thread(target=read_all)
            reader.start()
            results = self.run_together([
                ("alice", ["put", self.spell(copies[0])], b"y\n"),
                ("bob", ["get", self.spell(copies[2])], b"y\n")])
            reading.clear()
            reader.join()
            self.check_runs(round_number, results)
            reads += len(seen)
            torn = [len(content) for content in seen if content not in (old, new)]
            if torn:
                self.fail(round_number, f"{len(torn)} of {len(seen)} reads saw neither whole "
                                        f"content (lengths {sorted(set(torn))[:5]})")
            for copy in copies:
                if copy.read_bytes() != new:
                    self.fail(round_number, f"{copy}: not the new content")
            self.check_no_leftovers(round_number)
        self.notes.append(f"{reads} reads while the runs ran")

    def checkin_dir_while_changing(self, rounds):
        """alice releases a tree while another user's files come and go in it."""
        tree, mirror_tree = self.root / "tree", self.mirror / "tree"
        self.sites(f"{self.spell(tree)} = {self.spell(mirror_tree)}\n")
        churned = 0
        for round_number in range(rounds):
            for folder in (tree, mirror_tree):
                shutil.rmtree(folder, ignore_errors=True)
            kept = {}      # files that must come through as they were
            released = []  # alice's lock files, which must go
            for d in range(4):
                for n in range(25):
                    name = f"d{d}/f{n:02d}.txt"
                    (tree / name).parent.mkdir(parents=True, exist_ok=True)
                    (mirror_tree / name).parent.mkdir(parents=True, exist_ok=True)
                    (tree / name).write_text(name)
                    (mirror_tree / name).write_text(name)
                    kept[tree / name] = name
                    kept[mirror_tree / name] = name
                    if n % 3 == 0:
                        (tree / (name + ".LCK")).write_text(ALICE)
                        (mirror_tree / (name + ".LCK")).write_text(ALICE)
                        released += [tree / (name + ".LCK"), mirror_tree / (name + ".LCK")]
                    elif n % 3 == 1:
                        kept[mirror_tree / (name + ".LCK")] = BOB
                        (mirror_tree / (name + ".LCK")).write_text(BOB)
            churning = threading.Event()
            churning.set()
            changes = [0]

            def churn():
                count = 0
                while churning.is_set():
                    path = tree / f"d{count % 4}" / f"new{count % 50:02d}.txt"
                    if path.exists():
                        path.unlink()
                    else:
                        path.write_text("new")
                    count += 1
                    if count % 10 == 0:  # some ten changes a millisecond, and a core left
                        time.sleep(0.001)
                changes[0] = count

            churner = threading.Thread(target=churn)
            churner.start()
            # bob's files are asked about; with no answers each is skipped.
            result = self.run("alice", ["checkin_dir", self.spell(tree)])
            churning.clear()
            churner.join()
            skipped = ("File is checked out by 'bob', checkin anyway?\n"
                       "[Y]es, [N]o, Yes to [A]ll, N[O] to All: Skipping...\n\n")
            self.check_runs(round_number, [result], {skipped * 32})
            for path, content in kept.items():
                if not path.is_file() or path.read_text() != content:
                    self.fail(round_number, f"{path}: changed")
            for lock in released:
                if lock.exists():
                    self.fail(round_number, f"{lock}: still there")
            self.check_no_leftovers(round_number)
            churned += changes[0]
        self.notes.append(f"{churned} files created or removed while the runs ran")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built vornik or vornik.exe")
    parser.add_argument("--wine", help="wrapper that runs Windows programs under Wine")
    parser.add_argument("--rounds", type=int, default=100, help="rounds of each race")
    parser.add_argument("--slow-share", help="natively: the stand-in share library "
                                             "(libvornik_slow_share.so) for the private race")
    args = parser.parse_args()

    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-concurrency-"))
    failed = 0
    try:
        target = run_e2e.Target(args.program, args.wine, scratch)
        # Under Wine, where each start of the program costs much, the private race runs a
        # quarter of the rounds: its protocol is the program's own, raced natively in full.
        private_rounds = max(1, args.rounds // 4) if args.wine else args.rounds
        for name, rounds in (("checkouts", args.rounds), ("private_checkouts", private_rounds),
                             ("put_and_get", args.rounds),
                             ("checkin_dir_while_changing", max(1, args.rounds // 10))):
            suite = Suite(target, str(pathlib.Path(args.slow_share).resolve())
                          if args.slow_share else None)
            getattr(suite, name)(rounds)
            print(f"{'ok  ' if not suite.problems else 'FAIL'} {name} "
                  f"({'; '.join([f'{rounds} rounds'] + suite.notes)})")
            for problem in suite.problems[:20]:
                print(f"       {problem}")
            failed += bool(suite.problems)
            shutil.rmtree(suite.root, ignore_errors=True)
            shutil.rmtree(suite.mirror, ignore_errors=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
