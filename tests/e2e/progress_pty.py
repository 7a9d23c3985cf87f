#!/usr/bin/env python3
"""The progress line of a long copy, natively: shown on a console (a pseudo-terminal) and
erased when the copy ends, and nothing at all through a pipe.

The copy's source is a named pipe that this script feeds slowly, so that the copy runs past
its first second whatever the machine's speed:

    progress_pty.py --program build/default/vornik
"""

import argparse
import os
import pathlib
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CHUNK = 64 * 1024
CHUNKS = 48          # 3 MiB
PAUSE = 0.05         # between chunks: about 2.4 seconds in all
QUESTION = ("This will overwrite all remote copies with the local copy.\n"
            "Are you sure you wish to proceed? ")


def lay_out(folder, program):
    """A program folder with vornik.conf, a site file, and the named pipe work/big.bin whose
    mirror is mirror/big.bin. Returns word 0, the program, the path to put and the mirror."""
    tools, work, mirror = folder / "tools", folder / "work", folder / "mirror"
    for path in (tools, work, mirror):
        path.mkdir(parents=True)
    shutil.copy2(program, tools / "vornik")
    typed = lambda path: str(path).replace("/", "\\")  # noqa: E731 - as a user types it
    (tools / "vornik.conf").write_text(
        f"VRN_USER = alice\nVRN_CONFIG_DIR = {typed(tools)}\nVRN_CONFIG_SITES = sites.conf\n")
    (tools / "sites.conf").write_text(f"{typed(work)} = {typed(mirror)}\n")
    os.mkfifo(work / "big.bin")
    return typed(tools / "vornik"), str(tools / "vornik"), typed(work / "big.bin"), mirror


def feed(fifo):
    with open(fifo, "wb") as out:
        for _ in range(CHUNKS):
            out.write(b"x" * CHUNK)
            out.flush()
            time.sleep(PAUSE)


def screen(raw):
    """What a console shows after raw output: each carriage return goes back to the start of
    its line and what follows overwrites it; trailing blanks are nothing."""
    lines = []
    for text in raw.replace("\r\n", "\n").split("\n"):
        line, column = [], 0
        for char in text:
            if char == "\r":
                column = 0
                continue
            if column < len(line):
                line[column] = char
            else:
                line.append(char)
            column += 1
        lines.append("".join(line).rstrip(" "))
    return "\n".join(lines)


def on_console(word0, program, path, fifo):
    pid, master = pty.fork()
    if pid == 0:
        os.execv(program, [word0, "put", path])
    raw = b""
    answered = False
    feeder = threading.Thread(target=feed, args=(fifo,))
    while True:
        # Answered as a person would: once the question is on the screen.
        if not answered and raw.endswith(b"proceed? "):
            os.write(master, b"y\n")
            feeder.start()
            answered = True
        ready, _, _ = select.select([master], [], [], 30)
        if not ready:
            raise SystemExit("the program did not finish")
        try:
            data = os.read(master, 4096)
        except OSError:  # the other end closed
            break
        if not data:
            break
        raw += data
    if answered:
        feeder.join()
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), raw.decode("latin-1")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    program = pathlib.Path(args.program).resolve()
    problems = []
    with tempfile.TemporaryDirectory(prefix="vornik-progress-") as scratch:
        word0, exe, path, mirror = lay_out(pathlib.Path(scratch) / "console", program)
        code, raw = on_console(word0, exe, path, path.replace("\\", "/"))
        if code != 0:
            problems.append(f"console: exit code {code}: {raw!r}")
        # The whole put on one line: the local file's name, the MiB written and the rate.
        if "\rbig.bin  " not in raw or " MiB/s" not in raw:
            problems.append(f"console: no progress line in {raw!r}")
        if screen(raw) != QUESTION + "y\n":  # the progress line erased
            problems.append(f"console: the screen holds {screen(raw)!r}")
        if (mirror / "big.bin").stat().st_size != CHUNK * CHUNKS:
            problems.append("console: the copy is not whole")

        word0, exe, path, mirror = lay_out(pathlib.Path(scratch) / "pipe", program)
        feeder = threading.Thread(target=feed, args=(path.replace("\\", "/"),))
        feeder.start()
        result = subprocess.run([word0, "put", path], executable=exe, input=b"y\n",
                                capture_output=True, timeout=60, check=False)
        feeder.join()
        if (result.returncode, result.stdout, result.stderr) != (0, QUESTION.encode(), b""):
            problems.append(f"pipe: {result!r}")

    for problem in problems:
        print(f"FAIL {problem}")
    print(f"progress: {2 - len({p.split(':')[0] for p in problems})} passed, "
          f"{len({p.split(':')[0] for p in problems})} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
