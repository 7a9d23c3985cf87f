#!/usr/bin/env python3
"""Lists by name the tests that GoogleTest skipped (a host feature missing, a test of one
target only), from the JSON reports the test programs wrote into a folder: under Wine each
test program is one CTest test, whose summary would count a skipped test as passed.

    skipped_tests.py build/windows/src
"""

import json
import pathlib
import sys


def main():
    folder = pathlib.Path(sys.argv[1])
    reports = sorted(folder.glob("*-results.json"))
    if not reports:
        print(f"skipped tests: no test report in {folder}")
        return 1
    skipped = 0
    for report in reports:
        for suite in json.loads(report.read_text())["testsuites"]:
            for test in suite["testsuite"]:
                if test.get("result") == "SKIPPED":
                    skipped += 1
                    print(f"SKIPPED {report.name.split('-')[0]}: {suite['name']}.{test['name']}")
    print(f"skipped tests: {skipped} in {len(reports)} test programs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
