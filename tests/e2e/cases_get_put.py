"""get and put: the warning, the question, the check of the modification times, and the
second question before going against it."""

from e2e_case import Case
from sample import CONF, FILES, GET_AGAIN, GET_WARNING, LOCAL, MIRROR, PLAN, PUT_WARNING, QUITTING

PUT_AGAIN = ("\nAt least one remote file is more recent than the local file.\n"
             "Are you sure you wish to overwrite all remote files? ")

# The mirror's copy newer than the local file, or older.
MIRROR_NEWER = {**FILES, LOCAL: "local\n", MIRROR: "mirror\n"}
MIRROR_NEWER_AGES = {LOCAL: 100, MIRROR: 10}
MIRROR_OLDER_AGES = {LOCAL: 10, MIRROR: 100}
UNCHANGED = {LOCAL: "local\n", MIRROR: "mirror\n"}
GOT = {LOCAL: "mirror\n", MIRROR: "mirror\n"}
PUT = {LOCAL: "local\n", MIRROR: "local\n"}


def case(name, word, ages, stdin, stdout, expect, **kwargs):
    return Case(name, [word, PLAN], conf=CONF, files=MIRROR_NEWER, ages=ages, stdin=stdin,
                stdout=stdout, expect_files=expect, **kwargs)


CASES = [
    case("get-newer-copy-asks-once", "get", MIRROR_NEWER_AGES, "y\n", GET_WARNING, GOT),
    case("get-refused", "get", MIRROR_NEWER_AGES, "n\n", GET_WARNING + QUITTING, UNCHANGED),
    case("get-end-of-input", "get", MIRROR_NEWER_AGES, "", GET_WARNING + QUITTING, UNCHANGED),
    case("get-local-newest-asks-twice", "get", MIRROR_OLDER_AGES, "y\ny\n",
         GET_WARNING + GET_AGAIN, GOT),
    case("get-local-newest-refused-second", "get", MIRROR_OLDER_AGES, "y\nn\n",
         GET_WARNING + GET_AGAIN + QUITTING, UNCHANGED),
    # The rest of the first answer's line answers the second question: "e" refuses.
    case("get-leftover-answer", "get", MIRROR_OLDER_AGES, "yes\n",
         GET_WARNING + GET_AGAIN + QUITTING, UNCHANGED),
    case("get-input-ends-before-second", "get", MIRROR_OLDER_AGES, "y",
         GET_WARNING + GET_AGAIN + QUITTING, UNCHANGED),

    case("put-over-older-copy-asks-once", "put", MIRROR_OLDER_AGES, "y\n", PUT_WARNING, PUT),
    case("put-refused", "put", MIRROR_OLDER_AGES, "n\n", PUT_WARNING + QUITTING, UNCHANGED),
    case("put-over-newer-copy-asks-twice", "put", MIRROR_NEWER_AGES, "y\ny\n",
         PUT_WARNING + PUT_AGAIN, PUT),
    case("put-over-newer-copy-refused-second", "put", MIRROR_NEWER_AGES, "y\nn\n",
         PUT_WARNING + PUT_AGAIN + QUITTING, UNCHANGED),
    case("put-leftover-answer", "put", MIRROR_NEWER_AGES, "yes\n",
         PUT_WARNING + PUT_AGAIN + QUITTING, UNCHANGED),
    # A newer copy that begins with the same word but holds more is somebody's newer work.
    Case("put-newer-copy-same-first-word-asks-twice", ["put", PLAN], conf=CONF,
         files={**FILES, LOCAL: "plan A\n", MIRROR: "plan B, newer\n"}, ages=MIRROR_NEWER_AGES,
         stdin="y\nn\n", stdout=PUT_WARNING + PUT_AGAIN + QUITTING,
         expect_files={LOCAL: "plan A\n", MIRROR: "plan B, newer\n"}),
    # A newer copy that holds exactly the local bytes is no conflict.
    Case("put-newer-identical-copy-asks-once", ["put", PLAN], conf=CONF, files=FILES,
         ages=MIRROR_NEWER_AGES, stdin="y\n", stdout=PUT_WARNING,
         expect_files={LOCAL: "plan\n", MIRROR: "plan\n"}),
    # Typed in lower case, so that the path is the same text on every target.
    Case("put-mirror-cannot-be-written", ["put", "{root_lc}\\work\\plan.txt"], conf=CONF,
         files={"{root}/sites.conf": FILES["{root}/sites.conf"], "{root}/work/plan.txt": "p\n",
                "{mirror}/work": "not a folder"},
         stdin="y\n", exit_code=1, stdout=PUT_WARNING + "{pause}",
         stderr="Could not copy '{root_lc}\\work\\plan.txt' to '{mirror_lc}\\work\\plan.txt': "
                "{why_no_folder}.\n",
         expect_files={"{root}/work/plan.txt": "p\n", "{mirror}/work": "not a folder"}),
    # Binary content crosses byte for byte, CR LF, Ctrl-Z and NUL included.
    Case("put-binary-content", ["put", PLAN], conf=CONF,
         files={**FILES, LOCAL: "a\r\nb\x1a\x00c\xff\n"}, ages=MIRROR_OLDER_AGES, stdin="y\n",
         stdout=PUT_WARNING, expect_files={MIRROR: "a\r\nb\x1a\x00c\xff\n"}),
]
