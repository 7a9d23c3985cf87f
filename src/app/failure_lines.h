// Every line vornik prints on standard error when something fails, as the user reads it, with
// "..." where a path, a name, a program or a number stands. The guide's table "What you see,
// and what to do" has a row for each, and the tests hold this list against that table and
// against every failure line the end-to-end suite meets (tests/package/check_guide.py).
#ifndef VORNIK_APP_FAILURE_LINES_H
#define VORNIK_APP_FAILURE_LINES_H

#include <string_view>

namespace vornik {

inline constexpr std::string_view failure_lines[] = {
    // The command line, vornik.conf and the site file (the driver).
    "Not enough arguments.",
    "Config: File not found.",
    "Make sure vornik.conf exists in the same directory as the binary.",
    "Site config: File not found.",
    "Make sure you have edited vornik.conf and sites.conf exists.",
    "User file: File not found.",
    "User file: The path specified is a directory.",
    "Unknown command.",
    "Unknown option '...'.",
    "--older-than needs a number of days.",
    // The file commands.
    "VRN_USER is not set in vornik.conf.",
    "'...' is in no mirror group of the site file.",
    "'...' is kept by ... while a file is open; vornik never copies it.",
    "Could not reach '...'.",
    "Could not write lock file '...': ....",
    "Could not remove lock file '...': ....",
    "Could not copy '...' to '...': ....",
    "Could not copy '...' to '...': ...; the new copy is kept as '...'.",
    "Could not find a remote copy of '...'.",
    "File is also checked out by '...' at '...'.",
    // The walks.
    "Could not list folder '...': ....",
    "An error occurred trying to open the directory structure.",
    // The Explorer menu commands.
    "Failed opening registry key.  Error number: ...",
    "Failed writing registry value.  Error number: ...",
    "Failed retrieving registry value length.  Error number: ...",
    "Failed retrieving registry value.  Error number: ...",
    "Attempted buffer overflow detected.",
};

}  // namespace vornik

#endif  // VORNIK_APP_FAILURE_LINES_H
