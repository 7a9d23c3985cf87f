#!/usr/bin/env python3
"""End-to-end tests: runs the built program as a user would.

Every case gets a folder of its own holding bin/ with the program and, when the case gives
one, vornik.conf beside it, plus the case's files. The program runs with the case's words,
its answers piped to standard input, and the case checks standard output, standard error,
the exit code and the files left behind.

The same cases run against the native program and against vornik.exe under Wine:

    run_e2e.py --program build/default/vornik
    run_e2e.py --program build/windows/vornik.exe --wine build/windows/wine-run

Under Wine the program is started through cmd /c, so word 0 reaches it exactly as typed, as
at a Windows prompt; natively word 0 is handed to the program as typed while the host runs
the real file.

Adding a case: append a Case to a list named CASES in any cases_*.py file beside this one
(a new file for a new command). In words, texts and expected files, {root} stands for the
case folder and {mirror} for the case's folder on a second drive (M: under Wine), both
spelled with backslashes as the user would type them (vornik.conf too); {root_lc} and
{root_uc} are the same in lower and upper case, {root_fs} with forward slashes, and likewise
for {mirror}; {editor} and {editor2} start stand-in editors (see Target.make_editors);
{probe} starts the stand-in editor that logs its arguments; {exe} is the program's full
path as it learns it itself; {pause} stands for the command
processor's pause prompt in standard output. Expected output is compared with line ends
normalised to LF. Run one case with --case NAME.

Besides answers piped at once, a case can answer step by step and change files while a
question waits (dialogue), run with a limit on the size of the files it writes, as on a full
disk (file_size_limit), have the memory it held measured (max_memory) and have every file it
does not name checked to come through unchanged (others_unchanged); see e2e_case.py.
"""

import argparse
import concurrent.futures
import contextlib
import errno
import functools
import glob
import importlib.util
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
RUN_AS_TYPED = HERE.parent / "support" / "run-as-typed"
sys.path.insert(0, str(HERE))  # the case files import e2e_case from here

PAUSE_PROMPTS = re.compile(r"Press any key to continue(?: \. \. \. |\.\.\. ?)")
MIRROR_DRIVE = "m:"
# What Wine's cmd prints when it cannot start a program at all: on standard output, or on
# standard error about the program's own path (taken for a command that does not exist).
# It may also end with a failure code and print nothing, which the program never does.
WINE_START_FAILED = b"ShellExecuteEx failed"
WINE_NOT_RECOGNIZED = b"Can't recognize '"
REGISTRY_LOCK = threading.Lock()
# Wine's drive letters are one set for every case: cases that map drives run one at a time.
DRIVES_LOCK = threading.Lock()
# Cases run two at a time. A process started while another thread has a file open for writing
# holds that file open until it runs its program, and running a program file that is open
# for writing fails ("Text file busy"). So files are written, and processes started, one
# thread at a time.
SPAWN_LOCK = threading.Lock()


def run_process(argv, stdin=b"", timeout=60, dialogue=None, **kwargs):
    """Runs a process to its end, its start under SPAWN_LOCK, and gives a CompletedProcess.

    dialogue, when given, replaces stdin: a list of (question, act, answer) steps. Each step
    waits for the question's text to appear in standard output after the previous step's,
    then calls act() (when not None) while the program waits, then types the answer. Input
    ends after the last step."""
    with SPAWN_LOCK:
        process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, **kwargs)
    output = {process.stdout: bytearray(), process.stderr: bytearray()}
    arrived = threading.Condition()

    def collect(stream):
        for chunk in iter(lambda: stream.read1(65536), b""):
            with arrived:
                output[stream] += chunk
                arrived.notify_all()

    readers = [threading.Thread(target=collect, args=(s,), daemon=True) for s in output]
    for reader in readers:
        reader.start()
    # A run that outlives its time is killed; it is reaped below and the case fails.
    killed = threading.Event()

    def kill():
        killed.set()
        process.kill()

    timer = threading.Timer(timeout, kill)
    timer.start()
    try:
        seen = 0
        for question, act, answer in dialogue or []:
            wanted = question.encode("latin-1")

            def asked():  # the output so far, with line ends as LF
                return output[process.stdout].replace(b"\r\n", b"\n").find(wanted, seen)

            with arrived:
                if not arrived.wait_for(lambda: asked() >= 0, timeout):
                    raise RuntimeError(f"question never asked: {question!r}")
                seen = asked() + len(wanted)
            if act is not None:
                act()
            with contextlib.suppress(BrokenPipeError):
                process.stdin.write(answer.encode("latin-1"))
                process.stdin.flush()
        with contextlib.suppress(BrokenPipeError):
            if dialogue is None:
                process.stdin.write(stdin)
            process.stdin.close()
    except BaseException:
        process.kill()
        raise
    finally:
        process.wait()
        timer.cancel()
    if killed.is_set():
        raise RuntimeError(f"still running after {timeout} s")
    for reader in readers:
        reader.join()
    return subprocess.CompletedProcess(argv, process.returncode, bytes(output[process.stdout]),
                                       bytes(output[process.stderr]))


# The errors the cases meet, each as POSIX and Windows number it; a case's expected failure
# line names one as {why_NAME}: the system's own message for it, without its final period.
SYSTEM_ERRORS = {
    "is_folder": (errno.EISDIR, 5),       # a folder stands where a file is written or removed
    "no_folder": (errno.ENOTDIR, 3),      # a file stands where a folder of the path should be
    "denied": (errno.EACCES, 5),
    "too_large": (errno.EFBIG, 223),      # past the size a file may have
    "disk_full": (errno.ENOSPC, 112),
}


class Target:
    """How to run the program on one target and how it spells the case's paths."""

    def __init__(self, program, wine, scratch, sanitized=False, stand_in_editor=None,
                 second_drive=True):
        """second_drive: under Wine, the mirrors' folder becomes drive M: of the prefix, which
        only one suite at a time may do (a suite beside another passes False)."""
        self.program = pathlib.Path(program).resolve()
        # The test editor that logs its arguments, built beside the program.
        self.stand_in_editor = pathlib.Path(
            stand_in_editor or self.program.with_name("vornik_stand_in_editor" +
                                                      self.program.suffix)).resolve()
        # The program's own memory is measured natively; sanitizers multiply it.
        self.measures_memory = not wine and not sanitized
        self.wine = str(pathlib.Path(wine).resolve()) if wine else None
        self.scratch = scratch
        self.mirror_root = scratch / "mirror-drive"
        self.mirror_root.mkdir()
        # The launcher runs from the scratch folder, which the unprivileged user can reach:
        # the clone may sit in a folder that user cannot enter.
        self.run_as_typed = scratch / "tools" / RUN_AS_TYPED.name
        self.run_as_typed.parent.mkdir()
        shutil.copy2(RUN_AS_TYPED, self.run_as_typed)
        self.run_as_typed.chmod(0o755)
        self.run_as_typed.parent.chmod(0o755)
        self.second_drive = bool(wine) and second_drive
        if self.second_drive:
            prefix = self._wine_prefix()
            link = prefix / "dosdevices" / MIRROR_DRIVE
            # Make sure the prefix exists, then give it a second drive for the mirrors.
            subprocess.run([wine, "cmd", "/c", "exit"], stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
            if link.is_symlink() or link.exists():
                link.unlink()
            link.symlink_to(self.mirror_root)

    def _wine_prefix(self):
        text = pathlib.Path(self.wine).read_text()
        match = re.search(r'^export WINEPREFIX="([^"]+)"', text, re.M)
        if not match:
            raise SystemExit(f"no WINEPREFIX in {self.wine}")
        return pathlib.Path(match.group(1))

    @property
    def program_name(self):
        return self.program.name

    def spell(self, host_path):
        """A host path as the user of this target types it, with backslashes."""
        host_path = pathlib.Path(host_path)
        if self.wine:
            try:
                if not self.second_drive:
                    raise ValueError("no second drive")
                rest = host_path.relative_to(self.mirror_root)
                return MIRROR_DRIVE.upper() + "\\" + str(rest).replace("/", "\\")
            except ValueError:
                return "Z:" + str(host_path).replace("/", "\\")
        return str(host_path).replace("/", "\\")

    def make_editors(self, root):
        """Stand-in editors for the case: each appends its arguments, one a line, and then
        "marker" or "no marker" (whether the editor-open marker {root}\\VRN_EDITOROPEN
        exists while it runs) to {root}/editor.log or {root}/editor2.log. Returns the commands
        that start them, as vornik.conf names them: {editor} and {editor2}; and {probe}, a
        program that logs its arguments, one a line, and then "locked" or "not locked" (a lock
        file beside its last argument) to {root}/probe.exe.log. Under Wine vornik starts it
        without cmd."""
        probe = root / "probe.exe"
        shutil.copy2(self.stand_in_editor, probe)
        commands = {"probe": self.spell(probe) if self.wine else str(probe)}
        for key, log in (("editor", "editor.log"), ("editor2", "editor2.log")):
            if self.wine:
                script = root / f"{key}.bat"
                log_path, marker = self.spell(root / log), self.spell(root / "VRN_EDITOROPEN")
                # Redirections stand first, so that an argument ending in a digit is no
                # handle number; batch files split arguments at "=" as well as at blanks.
                script.write_bytes("\r\n".join([
                    "@echo off",
                    ":next",
                    'if "%~1"=="" goto done',
                    f'>>"{log_path}" echo %~1',
                    "shift",
                    "goto next",
                    ":done",
                    f'if exist "{marker}" (>>"{log_path}" echo marker) '
                    f'else (>>"{log_path}" echo no marker)', ""]).encode("latin-1"))
                commands[key] = self.spell(script)
            else:
                script = root / f"{key}.sh"
                script.write_text(
                    "#!/bin/sh\n"
                    f"for a in \"$@\"; do printf '%s\\n' \"$a\"; done >>'{root / log}'\n"
                    f"if [ -e '{root / 'VRN_EDITOROPEN'}' ]; then echo marker; "
                    f"else echo 'no marker'; fi >>'{root / log}'\n")
                script.chmod(0o755)
                commands[key] = str(script)
        return commands

    # The registry: Wine's own, read and written with its reg command; natively the program's
    # store beside it, bin/vornik.registry, one folder a key and one file a value.
    ROOTS = {"HKCR": "HKEY_CLASSES_ROOT", "HKCU": "HKEY_CURRENT_USER"}

    def _store_file(self, bin_dir, key, name):
        def part(text):
            text = text.lower()
            for c in "%/=":
                text = text.replace(c, "%%%02X" % ord(c))
            return text
        root, _, rest = key.partition("\\")
        folder = bin_dir / "vornik.registry" / self.ROOTS[root]
        for level in filter(None, rest.split("\\")):
            folder = folder / part(level)
        return folder, folder / ("=" + part(name))

    def _reg(self, *words):
        return run_process([self.wine, "reg", *words])

    def registry_set(self, bin_dir, key, name, text):
        if self.wine:
            value = ["/ve"] if name == "" else ["/v", name]
            self._reg("add", key, *value, "/d", text, "/f")
            return
        folder, file = self._store_file(bin_dir, key, name)
        folder.mkdir(parents=True, exist_ok=True)
        file.write_bytes(text.encode("utf-8"))

    def registry_get(self, bin_dir, key, name):
        if self.wine:
            # Exported, as UTF-16, so that a value in any script comes back whole (what reg
            # query prints is in a code page).
            with tempfile.TemporaryDirectory() as folder:
                exported = pathlib.Path(folder) / "key.reg"
                if self._reg("export", key, self.spell(exported), "/y").returncode != 0:
                    return None
                text = exported.read_bytes().decode("utf-16")
            root, _, rest = key.partition("\\")
            section = f"[{self.ROOTS[root]}\\{rest}]"
            wanted = "@=" if name == "" else '"' + name.replace("\\", "\\\\") + '"='
            lines = text.splitlines()
            folded = [line.lower() for line in lines]  # key names ignore letter case
            start = folded.index(section.lower()) + 1 if section.lower() in folded else len(lines)
            for line in lines[start:]:
                if line.startswith("["):
                    break
                if line.startswith(wanted + '"') and line.endswith('"'):
                    return re.sub(r'\\(.)', r"\1", line[len(wanted) + 1:-1])
            return None
        _, file = self._store_file(bin_dir, key, name)
        return file.read_text("utf-8") if file.is_file() else None

    def registry_delete(self, key):
        if self.wine:
            self._reg("delete", key, "/f")

    @contextlib.contextmanager
    def drives(self, drives, host, root):
        """Maps the case's drive letters while the case runs (see Case.drives)."""
        if not drives:
            yield
            return
        with DRIVES_LOCK:
            links = []
            folder = self._wine_prefix() / "dosdevices" if self.wine else root
            for letter, target in drives.items():
                link = folder / letter.lower()
                if link.is_symlink() or link.exists():
                    link.unlink()
                if target is not None:
                    host_folder = pathlib.Path(expand(target, host))
                    host_folder.mkdir(parents=True, exist_ok=True)
                    link.symlink_to(host_folder)
                    links.append(link)
            try:
                yield
            finally:
                for link in links:
                    link.unlink()

    @functools.cached_property
    def reasons(self):
        """{why_NAME: the system's message} for SYSTEM_ERRORS: natively strerror's, under Wine
        FormatMessageW's (vornik_system_message.exe, built beside the program and the test
        editor)."""
        if not self.wine:
            messages = [os.strerror(posix) for posix, _ in SYSTEM_ERRORS.values()]
        else:
            # Built beside the program, or beside the test editor for a program unpacked from
            # the release.
            helper = self.program.with_name("vornik_system_message.exe")
            if not helper.exists():
                helper = self.stand_in_editor.with_name(helper.name)
            codes = [str(windows) for _, windows in SYSTEM_ERRORS.values()]
            result = subprocess.run([self.wine, str(helper), *codes], capture_output=True,
                                    stdin=subprocess.DEVNULL, check=True)
            messages = result.stdout.decode("utf-8").replace("\r\n", "\n").split("\n")
        reasons = {}
        for name, message in zip(SYSTEM_ERRORS, messages):
            message = message.rstrip()
            reasons["why_" + name] = message[:-1] if message.endswith(".") else message
        return reasons

    def program_as_run(self, bin_dir):
        """The executable's full path as the program itself learns it."""
        exe = bin_dir / self.program_name
        return self.spell(exe) if self.wine else str(exe)

    @staticmethod
    def never_started(word0, result):
        """Whether Wine's cmd gave up before the program ran (see WINE_START_FAILED)."""
        not_recognized = WINE_NOT_RECOGNIZED + word0.encode("cp1252", "replace")
        return (WINE_START_FAILED in result.stdout or result.stderr.startswith(not_recognized)
                or (result.returncode != 0 and not result.stdout and not result.stderr))

    def word0(self, invoke, bin_dir):
        exe = bin_dir / self.program_name
        if invoke == "backslash":
            return self.spell(exe)
        if invoke == "forward":
            return self.spell(exe).replace("\\", "/")
        if invoke == "bare":
            return "vornik"
        raise ValueError(f"unknown invoke {invoke!r}")

    def run(self, word0, words, stdin, cwd, bin_dir, unprivileged=False, dialogue=None,
            file_size_limit=None, memory_report=None, without_cmd=False, extra_env=None):
        """Runs the program; with memory_report (natively), the most memory it held, in KiB,
        is written to that file. Under Wine, without_cmd starts it as Explorer does, with no
        cmd to expand anything in the words."""
        # The program's folder is on the command search path, for bare-name invocations.
        env = dict(os.environ)
        env["PATH"] = str(bin_dir) + os.pathsep + env.get("PATH", "")
        env["WINEPATH"] = self.spell(bin_dir)
        env.update(extra_env or {})
        if self.wine:
            # Wine joins its arguments into cmd's command line, putting one with blanks in
            # quotes (and escaping any quote inside it). So a line without blanks goes as one
            # argument, which cmd /c takes out of its quotes as it stands; a line with a word
            # that has blanks goes word by word, each such word quoted as at a prompt.
            if without_cmd:
                argv = [self.wine, word0] + words
            elif any(c in w for w in [word0] + words for c in ' \t"'):
                argv = [self.wine, "cmd", "/c", word0] + words
            else:
                argv = [self.wine, "cmd", "/c", " ".join([word0] + words)]
            executable = None
        else:
            argv = [word0] + words
            executable = str(bin_dir / self.program_name)
            # Programs that run the program with something changed, each exec'ing the next,
            # and last the launcher that gives it word 0 as typed.
            wrappers, launcher = [], [str(self.run_as_typed)]
            if memory_report is not None:
                # Measured by a small process of its own: a child forked from this one would
                # count this one's memory too.
                wrappers += ["/usr/bin/time", "-f", "%M", "-o", str(memory_report)]
            if file_size_limit is not None:
                # No file may grow past the limit, and a write past it fails with EFBIG
                # instead of ending the process: what a full disk does to a writer.
                wrappers += ["prlimit", f"--fsize={file_size_limit}"]
                launcher.append("--ignore-file-size-signal")
            if unprivileged:
                # Permissions bind root only through another user: run as nobody.
                wrappers += ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
            if wrappers:
                argv = wrappers + launcher + [word0, executable] + words
                executable = None
        result = run_process(argv, stdin, dialogue=dialogue, executable=executable, cwd=cwd,
                             env=env)
        if self.wine and self.never_started(word0, result):
            # Wine's cmd could not start the program at all (about once in a few thousand
            # starts): nothing ran, so the run is made again.
            result = run_process(argv, stdin, dialogue=dialogue, executable=executable,
                                 cwd=cwd, env=env)
        return result


class Checks:
    """The named checks of a script, each printed as it is made ("ok   NAME" or "FAIL NAME:
    detail"), and the closing count that the test run reads."""

    def __init__(self, title):
        self.title, self.passed, self.failed = title, 0, []

    def __call__(self, name, condition, detail):
        if condition:
            self.passed += 1
            print(f"ok   {name}")
        else:
            self.failed.append(name)
            print(f"FAIL {name}: {detail!r}")

    def close(self):
        """Prints the count; gives the exit code."""
        print(f"{self.title}: {self.passed} passed, {len(self.failed)} failed")
        return 1 if self.failed else 0


def spelled_places(target, places, text):
    """A text of the documents (the guide, the README) with its places (C:\\Work,
    \\\\server\\share, ...) as the target spells the test folders that stand for them. A place
    written in lower case is one vornik lists (lower-cased): so is its folder's spelling."""
    for place, folder in places.items():
        spelled = target.spell(folder)
        if place == place.lower():
            spelled = spelled.lower()
        text = text.replace(place, spelled).replace(place.lower(), spelled.lower())
    return text


def expand(text, values):
    for key, value in values.items():
        text = text.replace("{" + key + "}", value)
    return text


def normalise(output, encoding="latin-1"):
    """Output as text with LF line ends; a byte the encoding lacks stays as a surrogate, so
    that the comparison still sees every byte."""
    text = output.decode(encoding, "surrogateescape").replace("\r\n", "\n")
    return PAUSE_PROMPTS.sub("{pause}", text)


def json_problem(output, expected, values):
    """What is wrong with output as the JSON document expected; None when nothing is."""
    def prepare(value, expand_strings):
        if isinstance(value, str):
            return expand(value, values) if expand_strings else value
        if isinstance(value, dict):
            return {key: prepare(item, expand_strings) for key, item in value.items()}
        if isinstance(value, list):
            items = [prepare(item, expand_strings) for item in value]
            if items and all(isinstance(item, dict) and "path" in item for item in items):
                items.sort(key=lambda item: item["path"])
            return items
        return value
    try:
        actual = json.loads(output.decode("utf-8"))
    except ValueError as error:
        return f"standard output is no JSON document ({error}): {output!r}"
    actual, expected = prepare(actual, False), prepare(expected, True)
    if actual != expected:
        return f"JSON: expected {expected!r}, got {actual!r}"
    return None


def as_bytes(content, values, encoding):
    """A case's text in its encoding, or its bytes as they stand, placeholders expanded."""
    if isinstance(content, bytes):
        for key, value in values.items():
            content = content.replace(b"{" + key.encode() + b"}", value.encode("utf-8"))
        return content
    return expand(content, values).encode(encoding, "surrogateescape")


def lay_out(target, case, host, bin_dir):
    """Writes the case's program, configuration and files; gives the values of its texts."""
    root, mirror = pathlib.Path(host["root"]), pathlib.Path(host["mirror"])
    shutil.copy2(target.program, bin_dir / target.program_name)
    values = {"root": target.spell(root), "mirror": target.spell(mirror), **target.reasons}
    for key in ("root", "mirror"):
        values[key + "_lc"] = values[key].lower()
        values[key + "_uc"] = values[key].upper()
        values[key + "_fs"] = values[key].replace("\\", "/")
    values.update(target.make_editors(root))
    if case.conf is not None:
        (bin_dir / "vornik.conf").write_bytes(as_bytes(case.conf, values, case.encoding))
    for name, content in case.files.items():
        path = pathlib.Path(expand(name, host))
        if content is None:
            path.mkdir(parents=True, exist_ok=True)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(as_bytes(content, values, case.encoding))
    for name, target_path in case.links.items():
        os.symlink(expand(target_path, host), expand(name, host))
    now = time.time()
    for name, age in case.ages.items():
        path = pathlib.Path(expand(name, host))
        os.utime(path, (now - age, now - age))
    for name, moment in case.times.items():
        os.utime(pathlib.Path(expand(name, host)), (moment, moment))
    return values


def run_case(target, case, number):
    root = target.scratch / f"{number:03d}-{case.name}"
    mirror = target.mirror_root / f"{number:03d}-{case.name}"
    root.mkdir()
    mirror.mkdir()
    host = {"root": str(root), "mirror": str(mirror)}
    bin_dir = pathlib.Path(expand(case.program_dir, host))
    bin_dir.mkdir(parents=True)
    with SPAWN_LOCK:  # see SPAWN_LOCK
        values = lay_out(target, case, host, bin_dir)
    values["exe"] = target.program_as_run(bin_dir)
    before = {}
    if case.others_unchanged:
        before = {path: path.read_bytes() for folder in (root, mirror)
                  for path in folder.rglob("*") if path.is_file() and not path.is_symlink()}
    cwd = bin_dir if case.cwd == "bin" else root
    # Wine's registry is one for every case: cases that use it run one at a time, and leave
    # nothing behind.
    uses_registry = bool(case.registry or case.expect_registry or case.cleanup)
    with (REGISTRY_LOCK if uses_registry else contextlib.nullcontext()), \
            target.drives(case.drives, host, root):
        for key in case.cleanup:
            target.registry_delete(key)
        for key, name, text in case.registry:
            target.registry_set(bin_dir, key, name, expand(text, values))
        unprivileged = (bool(case.unlistable or case.read_only) and not target.wine and
                        os.geteuid() == 0)
        if unprivileged and not shutil.which("setpriv"):
            # Root passes every permission: without another user the case would prove nothing.
            raise NotRun("runs as root and cannot run as another user (no setpriv)")
        if unprivileged:
            # The case's folders opened to the unprivileged user the program runs as.
            for folder in (target.scratch, target.mirror_root):
                folder.chmod(0o755)
            run_process(["chmod", "-R", "a+rwX", str(root), str(mirror)])
        for name in case.unlistable:
            os.chmod(expand(name, host), 0)
        for name in case.read_only:
            os.chmod(expand(name, host), 0o555)
        dialogue = None
        if case.dialogue is not None:
            dialogue = [(expand(question, values),
                         None if act is None else (lambda act=act: act(host)),
                         expand(answer, values)) for question, act, answer in case.dialogue]
        memory_report = None
        if case.max_memory is not None and target.measures_memory:
            memory_report = root / "memory.txt"
        result = target.run(target.word0(case.invoke, bin_dir),
                            [expand(w, values) for w in case.words],
                            case.stdin.encode(case.encoding), cwd, bin_dir, unprivileged,
                            dialogue, case.file_size_limit, memory_report, case.without_cmd,
                            case.env)
        for name in case.unlistable + case.read_only:
            os.chmod(expand(name, host), 0o755)
        registry_after = {(key, name): target.registry_get(bin_dir, key, name)
                          for key, name in case.expect_registry}
        for key in case.cleanup:
            target.registry_delete(key)

    problems = []
    checks = [("exit code", case.exit_code, result.returncode),
              ("standard output", case.stdout, normalise(result.stdout, case.encoding)),
              ("standard error", case.stderr, normalise(result.stderr, case.encoding))]
    for what, expected, actual in checks:
        if isinstance(expected, str):
            expected = expand(expected, values)
            if what == "standard output" and case.unordered_stdout:
                expected, actual = (sorted(text.split("\n")) for text in (expected, actual))
        if expected is not None and expected != actual:
            problems.append(f"{what}: expected {expected!r}, got {actual!r}")
    if case.stdout_json is not None:
        problem = json_problem(result.stdout, case.stdout_json, values)
        if problem:
            problems.append(problem)
    if memory_report is not None:
        held = int(memory_report.read_text().split()[-1]) * 1024
        if held > case.max_memory:
            problems.append(f"memory: held {held} bytes, more than {case.max_memory}")
    expected_files = [(name, content, False) for name, content in case.expect_files.items()]
    expected_files += [(name, content, True) for name, content in case.expect_text.items()]
    for name, expected, as_text in expected_files:
        path = pathlib.Path(expand(name, host))
        if expected is None:
            if path.exists():
                problems.append(f"{name}: should not exist")
            continue
        if not path.is_file():
            problems.append(f"{name}: missing")
            continue
        actual = path.read_bytes()
        if as_text:
            actual = actual.replace(b"\r\n", b"\n")
        if actual != as_bytes(expected, values, case.encoding):
            problems.append(f"{name}: expected {expected!r}, got {actual!r}")
    # A path the case names, or names something below (a file that became a folder), is
    # checked as the case says.
    named = set()
    for name in [*case.expect_files, *case.expect_text]:
        path = pathlib.Path(expand(name, host))
        named.update([path, *path.parents])
    for path, content in before.items():
        if path in named:
            continue
        if not path.is_file():
            problems.append(f"{path}: removed")
        elif path.read_bytes() != content:
            problems.append(f"{path}: changed")
    for (key, name), expected in case.expect_registry.items():
        if expected is not None:
            expected = expand(expected, values)
        if registry_after[(key, name)] != expected:
            problems.append(f"registry {key} [{name or '(default)'}]: expected {expected!r}, "
                            f"got {registry_after[(key, name)]!r}")
    for pattern, expected in case.expect_count.items():
        count = len(glob.glob(expand(pattern, host), recursive=True))
        if count != expected:
            problems.append(f"{pattern}: expected {expected} matching, got {count}")
    # A copy or lock file is written through a temporary file beside it: none may be left.
    for folder in (root, mirror):
        for leftover in folder.rglob("~vrn*.tmp"):
            problems.append(f"temporary file left behind: {leftover}")
    return problems


class NotRun(Exception):
    """A case this machine cannot run as it must: listed by name, never counted as passed."""


def guarded(target, case, number):
    try:
        return run_case(target, case, number)
    except NotRun as reason:
        return reason
    except Exception as error:  # a case that cannot run fails; the others still run
        return [f"could not run: {error!r}"]


def row_problem(case):
    """What is wrong with a row of the table, or None: a case must be a Case with known
    values, and must check something."""
    from e2e_case import Case  # noqa: E402  (the same module the case files import)
    if not isinstance(case, Case):
        return f"not a Case: {case!r}"
    for field, allowed in (("targets", (None, "native", "wine")),
                           ("invoke", ("backslash", "forward", "bare")),
                           ("cwd", ("root", "bin"))):
        if getattr(case, field) not in allowed:
            return f"{field} {getattr(case, field)!r} is none of {allowed}"
    checks = (case.exit_code, case.stdout, case.stdout_json, case.stderr)
    if all(check is None for check in checks) and not (
            case.expect_files or case.expect_text or case.expect_registry or case.expect_count):
        return "checks nothing"
    return None


def load_cases():
    cases = []
    for path in sorted(HERE.glob("cases_*.py")):
        module_spec = importlib.util.spec_from_file_location(path.stem, path)
        module = importlib.util.module_from_spec(module_spec)
        try:
            module_spec.loader.exec_module(module)  # an unknown field fails here
        except TypeError as error:
            raise SystemExit(f"{path.name}: a case the table cannot hold: {error}")
        for case in module.CASES:
            problem = row_problem(case)
            if problem:
                raise SystemExit(f"{path.name}: case {getattr(case, 'name', '?')}: {problem}")
        cases.extend(module.CASES)
    names = [c.name for c in cases]
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        raise SystemExit(f"duplicate case names: {sorted(duplicates)}")
    return cases


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the built vornik or vornik.exe")
    parser.add_argument("--wine", help="wrapper that runs Windows programs under Wine")
    parser.add_argument("--case", action="append", help="run only the named case(s)")
    parser.add_argument("--sanitized", action="store_true",
                        help="the program is built with sanitizers: memory is not measured")
    parser.add_argument("--keep", action="store_true", help="keep the case folders")
    parser.add_argument("--stand-in-editor",
                        help="the built vornik_stand_in_editor (default: beside the program)")
    args = parser.parse_args()

    cases = [c for c in load_cases() if c.targets in (None, "wine" if args.wine else "native")]
    if args.case:
        cases = [c for c in cases if c.name in args.case]
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="vornik-e2e-"))
    try:
        target = Target(args.program, args.wine, scratch, args.sanitized, args.stand_in_editor)
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            outcomes = list(pool.map(lambda nc: guarded(target, nc[1], nc[0]),
                                     enumerate(cases)))
    finally:
        if args.keep:
            print(f"case folders kept in {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)

    failed, not_run = 0, []
    for case, problems in zip(cases, outcomes):
        if isinstance(problems, NotRun):
            not_run.append(f"NOT RUN {case.name}: {problems}")
            continue
        print(f"{'ok  ' if not problems else 'FAIL'} {case.name}")
        for problem in problems:
            print(f"       {problem}")
        failed += bool(problems)
    for line in not_run:
        print(line)
    passed = len(cases) - failed - len(not_run)
    print(f"e2e: {passed} passed, {failed} failed" +
          (f", {len(not_run)} skipped" if not_run else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
