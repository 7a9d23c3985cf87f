#!/usr/bin/env python3
"""A real network share as the mirror: Samba's smbd serves a folder on 127.0.0.1, mounted
through smbnetfs (a FUSE client, which refuses both the rename that never replaces and hard
links), and the native program works with it as a user would. Then the server stops, and
every command names the share's folder instead of taking its copies for free ones.

Needs root, /dev/fuse, smbd and smbnetfs (scripts/setup installs them); where one is
missing it prints one NOT RUN line, never a pass.

    smb_share.py --program build/default/vornik
"""

import argparse
import os
import pathlib
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
RUN_AS_TYPED = HERE.parent / "support" / "run-as-typed"
PORT = 445  # the client, smbnetfs, knows no other
SHARE = "vornik"
ALICE_LOCK = b"alice||alice@example.org"


def typed(path):
    return str(path).replace("/", "\\")


def why_not_run():
    if os.geteuid() != 0:
        return "needs root to mount"
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse"
    for tool in ("smbd", "smbnetfs"):
        if shutil.which(tool) is None and not os.path.exists(f"/usr/sbin/{tool}"):
            return f"{tool} is missing (scripts/setup installs it)"
    if listening():
        return f"port {PORT} of 127.0.0.1 is taken (a Samba server of this machine's?)"
    return None


def listening():
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", PORT)) == 0


def wait_for(what, test, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return
        time.sleep(0.1)
    raise RuntimeError(f"{what} did not come up within {seconds} s")


class CannotMount(Exception):
    """This machine does not let the client mount: the suite is not run, never passed."""


class Share:
    """smbd serving scratch/served as the share, mounted at scratch/mnt by smbnetfs."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.served = scratch / "served"
        self.mount = scratch / "mnt"
        for folder in ("served", "mnt", "state", "run", "private", "home/.smb"):
            (scratch / folder).mkdir(parents=True)
        self.served.chmod(0o777)
        (scratch / "smb.conf").write_text(f"""[global]
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = {PORT}
  disable netbios = yes
  server role = standalone server
  map to guest = Bad User
  guest account = nobody
  pid directory = {scratch}/run
  lock directory = {scratch}/state
  state directory = {scratch}/state
  cache directory = {scratch}/state
  private dir = {scratch}/private
  ncalrpc dir = {scratch}/run/ncalrpc
  log file = {scratch}/smbd.log
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[{SHARE}]
  path = {self.served}
  read only = no
  guest ok = yes
  guest only = yes
  force user = root
""")
        home = scratch / "home" / ".smb"
        (home / "smbnetfs.conf").write_text('smb_query_browsers "false"\nsmb_timeout 3000\n')
        (home / "smbnetfs.auth").write_text('auth "127.0.0.1" "guest" ""\n')
        (home / "smbnetfs.host").write_text("")
        for name in ("smbnetfs.conf", "smbnetfs.auth", "smbnetfs.host"):
            (home / name).chmod(0o600)
        self.server = None
        self.client = None

    @property
    def folder(self):
        """The share's root as the mount shows it."""
        return self.mount / "127.0.0.1" / SHARE

    def start_server(self):
        # In a session of its own: smbd ends its whole process group, and with it each
        # connection's server process.
        self.server = subprocess.Popen(
            ["smbd", "--foreground", "--no-process-group", "-s", str(self.scratch / "smb.conf")],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)
        wait_for("smbd", listening)

    def stop_server(self):
        if self.server is not None:
            os.killpg(self.server.pid, signal.SIGTERM)
            self.server.wait(timeout=20)
            self.server = None
            wait_for("smbd's end", lambda: not listening())

    def mount_share(self):
        env = dict(os.environ, HOME=str(self.scratch / "home"))
        self.client = subprocess.Popen(
            ["smbnetfs", str(self.mount), "-f",
             "-o", f"config={self.scratch}/home/.smb/smbnetfs.conf"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=env)
        # A client that ends at once could not mount here (no permission in this sandbox).
        wait_for("the smbnetfs mount",
                 lambda: self.folder.is_dir() or self.client.poll() is not None)
        if self.client.poll() is not None:
            self.client = None
            raise CannotMount(f"smbnetfs could not mount {self.mount}")

    def close(self):
        if self.client is not None:
            subprocess.run(["umount", "-l", str(self.mount)], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
            self.client.terminate()
            self.client.wait(timeout=20)
        self.stop_server()


class User:
    """alice's program, its vornik.conf, and a site file: her working folder mirrored on the
    share."""

    def __init__(self, program, scratch, share_folder):
        self.bin = scratch / "bin"
        self.bin.mkdir()
        self.program = self.bin / "vornik"
        shutil.copy2(program, self.program)
        self.launcher = self.bin / "run-as-typed"
        shutil.copy2(RUN_AS_TYPED, self.launcher)
        self.work = scratch / "work"
        self.work.mkdir()
        self.mirror = share_folder / "work"
        (self.bin / "vornik.conf").write_text(
            f"VRN_USER = alice\nVRN_EMAIL = alice@example.org\n"
            f"VRN_CONFIG_DIR = {typed(scratch)}\nVRN_CONFIG_SITES = sites.conf\n")
        (scratch / "sites.conf").write_text(f"{typed(self.work)} = {typed(self.mirror)}\n")

    def run(self, *words, answers=""):
        result = subprocess.run([str(self.launcher), typed(self.program), str(self.program),
                                 *words], input=answers.encode(), capture_output=True,
                                timeout=120, check=False)
        return result.returncode, result.stdout.decode("utf-8", "replace"), \
            result.stderr.decode("utf-8", "replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built native vornik")
    args = parser.parse_args()
    reason = why_not_run()
    if reason:
        print(f"NOT RUN smb share: {reason}")
        print("smb share: 0 passed, 0 failed, 1 skipped")
        return 0

    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-smb-"))
    scratch.chmod(0o755)
    share = Share(scratch)
    problems = []
    passed = 0

    def check(what, condition, detail=""):
        nonlocal passed
        if condition:
            passed += 1
            print(f"ok   {what}")
        else:
            problems.append(what)
            print(f"FAIL {what} {detail}")

    try:
        share.start_server()
        share.mount_share()
        (share.folder / "work").mkdir()
        user = User(pathlib.Path(args.program).resolve(), scratch, share.folder)
        local, served = user.work / "plan.txt", share.served / "work" / "plan.txt"
        plan = typed(local)
        local.write_text("first\n")
        (user.mirror / "plan.txt").write_text("first\n")

        result = user.run("checkout", plan)
        check("checkout takes the lock at the share", result == (0, "", "") and
              (share.served / "work" / "plan.txt.LCK").read_bytes() == ALICE_LOCK and
              pathlib.Path(str(local) + ".LCK").read_bytes() == ALICE_LOCK, repr(result))
        code, out, err = user.run("stat", plan)
        check("stat reads the lock at the share", code == 0 and "Checked Out: Yes" in out and
              "Owner Name: alice" in out and err == "", repr((code, out, err)))
        code, out, err = user.run("stat_dir", typed(user.work))
        check("stat_dir lists the file", code == 0 and
              out == f"{plan}: alice <alice@example.org>\n\n1 of 1 files checked out, 1 by you.\n",
              repr((code, out, err)))

        local.write_text("second\n")
        os.utime(served, (1, 1))
        code, out, err = user.run("put", plan, answers="y\n")
        check("put copies the local file to the share", code == 0 and err == "" and
              served.read_text() == "second\n", repr((code, out, err)))
        served.write_text("third\n")
        os.utime(local, (1, 1))
        code, out, err = user.run("get", plan, answers="y\n")
        check("get takes the share's newer copy", code == 0 and err == "" and
              local.read_text() == "third\n", repr((code, out, err)))

        result = user.run("checkin", plan)
        check("checkin releases the lock at the share", result == (0, "", "") and
              not (share.served / "work" / "plan.txt.LCK").exists(), repr(result))
        user.run("checkout", plan)
        code, out, err = user.run("checkin_dir", typed(user.work))
        check("checkin_dir releases it again", code == 0 and err == "" and
              not (share.served / "work" / "plan.txt.LCK").exists(), repr((code, out, err)))
        leftovers = [p.name for p in (share.served / "work").iterdir() if p.name != "plan.txt"]
        check("nothing else is left at the share", not leftovers, repr(leftovers))

        # The server goes away: nothing at the share may be taken for free.
        share.stop_server()
        not_reached = f"Could not reach '{typed(user.mirror).lower()}'.\n"
        for words, answers, expect_out in (
                (["stat", plan], "", "Checked Out: Unknown"),
                (["checkout", plan], "", ""),
                (["checkin", plan], "", ""),
                (["put", plan], "y\n", "This will overwrite all remote copies"),
                (["get", plan], "y\ny\n", "This will overwrite the local copy"),
                (["stat_dir", typed(user.work)], "", "0 of 1 files checked out."),
                (["checkin_dir", typed(user.work)], "", "")):
            code, out, err = user.run(*words, answers=answers)
            check(f"{words[0]} with the server down names the share", code == 1 and
                  err == not_reached and expect_out in out, repr((code, out, err)))
        check("the local file is untouched", local.read_text() == "third\n")
    except CannotMount as reason:
        print(f"NOT RUN smb share: {reason}")
        print("smb share: 0 passed, 0 failed, 1 skipped")
        return 0
    except Exception as error:  # the fixture itself failed: a failure, never a pass
        problems.append(f"could not run: {error!r}")
        print(f"FAIL could not run: {error!r}")
    finally:
        share.close()
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"smb share: {passed} passed, {len(problems)} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
