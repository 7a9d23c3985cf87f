#!/usr/bin/env python3
"""What a power cut can leave of checkout, checkin (of this user's file, and of another's after
"checkin anyway?"), put and get, natively: each run is recorded with strace, and for every
point at which the machine could stop, the states the disk could then hold are built and
checked, the states after the command ended and reported its result included.

The disk model, after the published crash-consistency checkers: what a file gets written
stays only once the file was flushed (fsync); a rename, link or removal stays only once its
folder was flushed; anything not made to stay may be lost, each on its own. (Data flushed
before its rename is whole wherever the rename stays.) Every state must hold:

- every copy of the file: its old content or its new content, whole;
- every lock file: absent, one whole "user||e-mail", or empty (the share fallback creates the
  lock file first, then writes it);
- no locks of two users at once;
- and what the command reported done (exit code 0, nothing on standard error) still done:
  a checkout still holds its locks, a checkin has released them, a put has its copies, a
  get its local copy.

    crash_states.py --program build/default/vornik
"""

import argparse
import itertools
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
RUN_AS_TYPED = HERE.parent / "support" / "run-as-typed"
SYSCALLS = ("openat,open,creat,write,pwrite64,writev,copy_file_range,sendfile,fsync,fdatasync,"
            "rename,renameat,renameat2,link,linkat,unlink,unlinkat,mkdir,mkdirat,ftruncate")
LINE = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+)")
PATH_ARG = re.compile(r'"((?:[^"\\]|\\.)*)"')
FD_ARG = re.compile(r"^(-?\d+|AT_FDCWD)<([^>]*)>")
ALICE, BOB = "alice||alice@example.org", "bob||bob@example.org"
MAX_LOST = 10  # more ops that may be lost than this at one point would be too many states


def typed(path):
    return str(path).replace("/", "\\")


def trace_lines(log):
    """The calls of the trace, each whole: a call that another thread's interrupted is joined
    with its resumption."""
    pending, lines = {}, []
    for raw in log.read_text(errors="replace").splitlines():
        pid, _, rest = raw.partition(" ")
        rest = rest.strip()
        if rest.endswith("<unfinished ...>"):
            pending[pid] = rest[:-len("<unfinished ...>")].rstrip()
            continue
        resumed = re.match(r"^<\.\.\. \w+ resumed>(.*)$", rest)
        if resumed:
            rest = pending.pop(pid, "") + resumed.group(1)
        lines.append(f"{pid} {rest}")
    return lines


def events(log, root):
    """The file-system steps of a trace under root, in order: (kind, path, ...)."""
    found = []
    for line in trace_lines(log):
        match = LINE.match(line)
        if not match or int(match.group(4)) < 0:
            continue
        call, args = match.group(2), match.group(3)
        paths = [bytes(p, "utf-8").decode("unicode_escape") for p in PATH_ARG.findall(args)]
        fd = FD_ARG.match(args)
        fd_path = fd.group(2) if fd else None
        if call in ("openat", "open", "creat") and paths:
            if call == "creat" or "O_CREAT" in args:
                found.append(("create", paths[-1]))
        elif call in ("write", "pwrite64", "writev") and fd_path:
            found.append(("write", fd_path))
        elif call in ("copy_file_range", "sendfile"):
            targets = re.findall(r"(?:^|, )\d+<([^>]*)>", args)
            if len(targets) >= 2 and int(match.group(4)) > 0:
                found.append(("write", targets[1]))
        elif call in ("fsync", "fdatasync") and fd_path:
            found.append(("flush", fd_path))
        elif call in ("rename", "renameat", "renameat2", "link", "linkat") and len(paths) >= 2:
            found.append(("rename" if call.startswith("rename") else "link", paths[0], paths[1]))
        elif call in ("unlink", "unlinkat") and paths:
            found.append(("unlink", paths[-1]))
        elif call in ("mkdir", "mkdirat") and paths:
            found.append(("mkdir", paths[-1]))
    return [e for e in found if e[1].startswith(str(root))]


class Scenario:
    """A command on a file with copies at work, m1 and m2: the state before, the answers, and
    what its run promises when it reports success."""

    def __init__(self, name, words, answers, contents, locks, promise):
        self.name, self.words, self.answers = name, words, answers
        self.contents = contents  # copy folder -> (content, seconds old)
        self.locks = locks        # copy folder -> lock text before the run
        self.promise = promise    # (locks after, new content at folders)


SCENARIOS = [
    Scenario("checkout", ["checkout"], b"", {"work": ("plan\n", 0), "m1": ("plan\n", 0),
                                            "m2": ("plan\n", 0)}, {},
             ({"work": ALICE, "m1": ALICE, "m2": ALICE}, {})),
    Scenario("checkout-over-bob", ["checkout"], b"y\n",
             {"work": ("plan\n", 0), "m1": ("plan\n", 0), "m2": ("plan\n", 0)},
             {"work": BOB, "m1": BOB, "m2": BOB},
             ({"work": ALICE, "m1": ALICE, "m2": ALICE}, {})),
    Scenario("checkin", ["checkin"], b"", {"work": ("plan\n", 0), "m1": ("plan\n", 0),
                                          "m2": ("plan\n", 0)},
             {"work": ALICE, "m1": ALICE, "m2": ALICE}, ({}, {})),
    Scenario("checkin-bobs", ["checkin"], b"y\n", {"work": ("plan\n", 0), "m1": ("plan\n", 0),
                                                  "m2": ("plan\n", 0)},
             {"work": BOB, "m1": BOB, "m2": BOB}, ({}, {})),
    Scenario("put", ["put"], b"y\n", {"work": ("new work\n", 0), "m1": ("old\n", 86400),
                                     "m2": ("old\n", 86400)},
             {"work": ALICE, "m1": ALICE, "m2": ALICE},
             ({"work": ALICE, "m1": ALICE, "m2": ALICE}, {"m1": "new work\n", "m2": "new work\n"})),
    Scenario("get", ["get"], b"y\n", {"work": ("old\n", 86400), "m1": ("newer\n", 0),
                                     "m2": ("old\n", 86400)},
             {"work": ALICE, "m1": ALICE, "m2": ALICE},
             ({"work": ALICE, "m1": ALICE, "m2": ALICE}, {"work": "newer\n"})),
]
FOLDERS = ("work", "m1", "m2")


def run(program, scratch, scenario):
    """Lays out the scenario, runs it under strace; gives (trace events, exit code, stderr,
    the names that matter and their contents before)."""
    root = scratch / scenario.name
    bin_dir = root / "bin"
    bin_dir.mkdir(parents=True)
    shutil.copy2(program, bin_dir / "vornik")
    (bin_dir / "vornik.conf").write_text(
        f"VRN_USER = alice\nVRN_EMAIL = alice@example.org\nVRN_CONFIG_DIR = {typed(root)}\n"
        "VRN_CONFIG_SITES = sites.conf\n")
    (root / "sites.conf").write_text(" = ".join(typed(root / f) for f in FOLDERS) + "\n")
    before = {}
    for folder, (content, age) in scenario.contents.items():
        (root / folder).mkdir()
        copy = root / folder / "Plan.TXT"
        copy.write_text(content)
        os.utime(copy, (copy.stat().st_mtime - age,) * 2)
        before[str(copy)] = content
        before[str(copy) + ".LCK"] = scenario.locks.get(folder)
        if folder in scenario.locks:
            pathlib.Path(str(copy) + ".LCK").write_text(scenario.locks[folder])
    log = root / "strace.log"
    result = subprocess.run(
        ["strace", "-f", "-qq", "-y", "-o", str(log), "-e", f"trace={SYSCALLS}",
         str(RUN_AS_TYPED), typed(bin_dir / "vornik"), str(bin_dir / "vornik"),
         *scenario.words, typed(root / "work" / "Plan.TXT")],
        input=scenario.answers, capture_output=True, check=False, cwd=root)
    return events(log, root), result, before


def crash_states(steps, before):
    """For each point (after each step, the end included): the point and every state the
    names in `before` could hold then."""
    for point in range(len(steps) + 1):
        done = steps[:point]
        flushed_data, name_ops = set(), []
        inode_of, written = {}, {}
        next_inode = itertools.count()
        for step in done:
            kind = step[0]
            if kind == "create":
                inode_of[step[1]] = next(next_inode)
                written[inode_of[step[1]]] = False
            elif kind == "write":
                inode = inode_of.setdefault(step[1], next(next_inode))
                written[inode] = True
                flushed_data.discard(inode)
            elif kind == "flush":
                if step[1] in inode_of:
                    flushed_data.add(inode_of[step[1]])
                else:  # a folder: what was done in it so far stays
                    for op in name_ops:
                        if os.path.dirname(op[-1]) == step[1]:
                            op[0] = True
            elif kind in ("rename", "link"):
                inode = inode_of.get(step[1])
                name_ops.append([False, "set", inode, step[2]])
                if kind == "rename":
                    inode_of.pop(step[1], None)
                if inode is not None:
                    inode_of[step[2]] = inode
            elif kind == "unlink":
                name_ops.append([False, "unlink", None, step[1]])
                inode_of.pop(step[1], None)
        # Only the changes of the names that matter make states of their own.
        losable = [i for i, op in enumerate(name_ops) if not op[0] and op[3] in before]
        if len(losable) > MAX_LOST:
            raise RuntimeError(f"{len(losable)} changes could be lost at one point")
        for lost in itertools.chain.from_iterable(
                itertools.combinations(losable, n) for n in range(len(losable) + 1)):
            state = dict(before)
            for i, (_, what, inode, name) in enumerate(name_ops):
                if name not in before or i in lost:
                    continue
                if what == "unlink":
                    state[name] = None
                else:  # whole where its data was flushed; otherwise it may be empty or cut
                    state[name] = ("new", inode in flushed_data or not written.get(inode))
            yield point, state


def problems_of(state, before, expected_new, reported_done, promise):
    problems = []
    holders = set()
    for name, value in state.items():
        is_lock = name.endswith(".LCK")
        if isinstance(value, tuple) and not value[1] and not is_lock:
            problems.append(f"{name}: a copy whose new content was not flushed")
        if is_lock:
            text = ALICE if isinstance(value, tuple) else value
            if isinstance(value, tuple) and not value[1]:
                text = ""  # empty, or the whole text: an empty lock file is allowed
            if text:
                holders.add(text.split("||")[0])
    if len(holders) > 1:
        problems.append(f"locks of {sorted(holders)} at once")
    if reported_done:
        locks, contents = promise
        for name in state:
            folder = pathlib.Path(name).parent.name
            if name.endswith(".LCK"):
                want = locks.get(folder)
                have = ALICE if isinstance(state[name], tuple) else state[name]
                if want != have:
                    problems.append(f"reported done, but {name} holds {have!r}, not {want!r}")
            elif folder in contents and state[name] == before[name]:
                problems.append(f"reported done, but {name} is the old copy")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    if shutil.which("strace") is None:
        print("NOT RUN crash states: no strace")
        print("crash states: 0 passed, 0 failed, 1 skipped")
        return 0
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-crash-"))
    failed = 0
    try:
        for scenario in SCENARIOS:
            steps, result, before = run(pathlib.Path(args.program).resolve(), scratch, scenario)
            reported_done = result.returncode == 0 and not result.stderr
            problems, checked = [], 0
            if not reported_done:
                problems.append(f"the run failed: {result.returncode} {result.stderr!r}")
            for point, state in crash_states(steps, before):
                checked += 1
                # The promise holds once the command has ended and reported its result.
                done = reported_done and point == len(steps)
                for problem in problems_of(state, before, None, done, scenario.promise):
                    where = "after the end" if point == len(steps) else f"after step {point}"
                    problems.append(f"{where}: {problem}")
            for problem in sorted(set(problems))[:12]:
                print(f"FAIL {scenario.name}: {problem}")
            print(f"{'ok  ' if not problems else 'FAIL'} {scenario.name}: {len(steps)} steps, "
                  f"{checked} crash states")
            failed += bool(problems)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"crash states: {len(SCENARIOS) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
