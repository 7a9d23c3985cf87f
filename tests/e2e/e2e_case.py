"""One end-to-end case: what the user sets up and types, and what must come of it."""

import dataclasses
from typing import Callable, Dict, List, Optional, Tuple


@dataclasses.dataclass
class Case:
    name: str
    words: List[str]                  # the words after the program's path
    conf: Optional[str] = None        # vornik.conf beside the program; None: no such file
    files: Dict[str, Optional[str]] = dataclasses.field(default_factory=dict)
    # ^ host paths with {root}/{mirror} -> content; None makes a directory. Content (here, in
    #   conf and in expect_files) is text in the case's encoding, or bytes as they stand
    encoding: str = "latin-1"
    # ^ the bytes of the case's texts: conf, files, stdin, and the expected output and files
    ages: Dict[str, int] = dataclasses.field(default_factory=dict)
    # ^ host paths -> how many seconds before the run the file was last changed
    times: Dict[str, int] = dataclasses.field(default_factory=dict)
    # ^ host paths -> the moment the file was last changed, in seconds since 1970 UTC
    env: Dict[str, str] = dataclasses.field(default_factory=dict)
    # ^ environment variables set for the run (TZ, say)
    drives: Dict[str, Optional[str]] = dataclasses.field(default_factory=dict)
    # ^ drive letters ("w:") -> the host folder the drive is mapped to ({root}/{mirror}
    #   placeholders), or None for a drive that is not mapped. Under Wine a drive of the
    #   prefix (cases with drives run one at a time); natively a link of that name in the
    #   case folder, the folder the program runs in, so that w:\x names w:/x there
    links: Dict[str, str] = dataclasses.field(default_factory=dict)
    # ^ host paths with {root}/{mirror} -> what the symbolic link made there points to
    unlistable: List[str] = dataclasses.field(default_factory=list)
    # ^ host folders the program may not list (natively only: the program then runs as an
    #   unprivileged user when the suite runs as root)
    read_only: List[str] = dataclasses.field(default_factory=list)
    # ^ host folders the program may list and read but not change (natively only, as with
    #   unlistable)
    targets: Optional[str] = None     # "native" or "wine" for a case of one target only
    stdin: str = ""                   # piped to standard input, then the input ends
    invoke: str = "backslash"         # word 0: "backslash" or "forward" full path, or "bare"
    without_cmd: bool = False         # under Wine, started as Explorer starts it: by wine
    #                                   itself, with no cmd /c to expand % in the words
    cwd: str = "root"                 # "root": the case folder; "bin": the program's folder
    program_dir: str = "{root}/bin"   # host folder that holds the program (and vornik.conf)
    exit_code: Optional[int] = 0
    stdout: Optional[str] = ""        # None: not checked
    unordered_stdout: bool = False    # compare the lines of standard output in any order
    stdout_json: Optional[object] = None
    # ^ instead of stdout: standard output parsed as one JSON document (UTF-8) must equal this,
    #   placeholders expanded in its strings, lists of objects with a "path" in any order
    stderr: Optional[str] = ""
    expect_files: Dict[str, Optional[str]] = dataclasses.field(default_factory=dict)
    # ^ host paths -> expected content; None: must not exist
    registry: List[Tuple[str, str, str]] = dataclasses.field(default_factory=list)
    # ^ registry values laid before the run: (key under HKCR or HKCU, value name or "" for the
    #   default value, text); under Wine the keys named by cleanup are deleted before and after
    expect_registry: Dict[Tuple[str, str], Optional[str]] = dataclasses.field(default_factory=dict)
    # ^ (key, value name) -> text after the run; None: no such value
    cleanup: List[str] = dataclasses.field(default_factory=list)
    expect_text: Dict[str, Optional[str]] = dataclasses.field(default_factory=dict)
    # ^ like expect_files, with line ends normalised to LF (for what a batch file writes)
    expect_count: Dict[str, int] = dataclasses.field(default_factory=dict)
    # ^ host glob pattern -> how many paths must match it after the run (for what holds in
    #   whatever order the file system lists a folder)
    dialogue: Optional[List[Tuple[str, Optional[Callable[[Dict[str, str]], None]], str]]] = None
    # ^ instead of stdin, for what happens while a question waits: steps of (question, act,
    #   answer). Each waits for the question in standard output, then calls act (when not None)
    #   with the host paths {"root": ..., "mirror": ...}, then types the answer; input ends
    #   after the last step
    file_size_limit: Optional[int] = None
    # ^ bytes past which no file the program writes may grow, as if the disk filled up there
    #   (natively only)
    max_memory: Optional[int] = None
    # ^ bytes of memory the program may hold at most (checked natively, without sanitizers)
    others_unchanged: bool = False
    # ^ every file that stood in the case's folders before the run and is not named in
    #   expect_files or expect_text must be there after it, byte for byte as it was


class Target:
    """One target's cases of a file whose texts hold names outside ASCII: natively output is
    the bytes as they went in (UTF-8); under Wine, piped output is in code page 1252, where
    each UTF-16 code unit the code page lacks shows as "?" (two for an emoji)."""

    def __init__(self, name, prefix, **defaults):
        self.name = name
        self.wine = name == "wine"
        self.encoding = "cp1252" if self.wine else "utf-8"
        self.prefix = prefix
        self.defaults = defaults

    def shown(self, text):
        """Text as the target's piped output shows it."""
        if not self.wine:
            return text
        return "".join(c if c.encode("cp1252", "ignore") else "?" * (len(c.encode("utf-16-le")) // 2)
                       for c in text)

    def case(self, name, words, **kwargs):
        for key in ("stdout", "stderr"):
            if isinstance(kwargs.get(key), str):
                kwargs[key] = self.shown(kwargs[key])
        for key, value in self.defaults.items():
            kwargs.setdefault(key, value)
        return Case(f"{self.prefix}-{self.name}-{name}", words, targets=self.name,
                    encoding=self.encoding, **kwargs)
