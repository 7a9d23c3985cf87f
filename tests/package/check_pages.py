#!/usr/bin/env python3
"""Opens the release's HTML pages (the guide, the release notes) in a real browser, Debian's
headless Chromium driven through its ChromeDriver, and checks what a reader relies on: every
link of the page leads to an anchor in the same page, each link of the table of contents
brings its section to the top of the window, nothing is loaded from outside the file (no
image, style sheet, script or font), and the page makes the browser log no error. Run with
Debian's Python (python3-selenium).

    check_pages.py PAGE.html...
"""

import pathlib
import shutil
import sys
import tempfile

# Every link, and whether its target stands in the page.
LINKS = """
return Array.from(document.querySelectorAll('a')).map(a => {
  const href = a.getAttribute('href') || '';
  const id = href.startsWith('#') ? decodeURIComponent(href.slice(1)) : null;
  return [href, id !== null && document.getElementById(id) !== null];
});
"""
# What the page loaded besides itself, and the elements that would load something.
LOADED = """
return performance.getEntriesByType('resource').map(e => e.name).concat(
  Array.from(document.querySelectorAll('img, script, link, iframe, object, embed, video, audio, source'))
    .map(e => e.outerHTML.slice(0, 80)));
"""
# After a click on a link of the table of contents: where its target stands in the window
# (0 at the top), and whether the window cannot scroll further (a target near the end).
TARGET_TOP = """
const target = document.getElementById(decodeURIComponent(location.hash.slice(1)));
if (!target) return [null, false];
const atEnd = window.innerHeight + window.scrollY >= document.documentElement.scrollHeight - 1;
return [target.getBoundingClientRect().top, atEnd];
"""


def browser(profile):
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service

    options = Options()
    options.binary_location = "/usr/bin/chromium"
    # As root Chromium runs only without its sandbox; the rest keeps it off the network,
    # which this machine does not have.
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-quic",
                 "--window-size=1024,768", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def check(driver, page):
    from selenium.webdriver.common.by import By

    problems = []
    driver.get(page.resolve().as_uri())
    links = driver.execute_script(LINKS)
    for href, resolves in links:
        if not resolves:
            problems.append(f"a link that leads to no anchor of the page: {href!r}")
    loaded = driver.execute_script(LOADED)
    problems += [f"loads something besides the file: {what}" for what in loaded]
    contents = driver.find_elements(By.CSS_SELECTOR, "#contents + ol a")
    if page.name == "vornik-guide.html" and len(contents) < 9:
        problems.append(f"a table of contents of {len(contents)} links")
    for link in contents:
        href = link.get_attribute("href").split("#", 1)[1]
        driver.execute_script("window.scrollTo(0, 0); arguments[0].click();", link)
        top, at_end = driver.execute_script(TARGET_TOP)
        if top is None:
            problems.append(f"the contents' link #{href} leads nowhere")
        elif abs(top) > 1 and not at_end:
            problems.append(f"the contents' link #{href} leaves its section {top:.0f} px "
                            "from the top")
    for entry in driver.get_log("browser"):
        if entry.get("level") in ("SEVERE", "ERROR", "WARNING"):
            problems.append(f"the browser logged: {entry.get('message')}")
    return len(links), len(contents), problems


def main():
    pages = [pathlib.Path(name) for name in sys.argv[1:]]
    if not pages:
        print(__doc__)
        return 2
    missing = [p for p in ("/usr/bin/chromium", "/usr/bin/chromedriver") if not pathlib.Path(p).exists()]
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("python3-selenium")
    if missing:
        print(f"FAIL pages: {', '.join(missing)} not installed (scripts/setup installs them)")
        return 1
    profile = tempfile.mkdtemp(prefix="vornik-browser-")
    failed = 0
    driver = browser(profile)
    try:
        for page in pages:
            links, contents, problems = check(driver, page)
            for problem in problems:
                print(f"FAIL {page.name}: {problem}")
            print(f"{'ok  ' if not problems else 'FAIL'} {page.name}: {links} links, "
                  f"{contents} in the table of contents")
            failed += bool(problems)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"pages in the browser: {len(pages) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
