// The driver's second stage: loads the site table, builds the record of the path on the
// command line and runs the command that the command word names.
#ifndef VORNIK_APP_FILE_STAGE_H
#define VORNIK_APP_FILE_STAGE_H

#include <string>

#include "app/command_table.h"
#include "config/config.h"

namespace vornik {

// The site file's path: VRN_CONFIG_DIR, one backslash, VRN_CONFIG_SITES, nothing normalised.
std::string site_file_path(const Config& config);

// Runs the file stage for the command line's words (at least three) with the configuration
// of the input; command is the table's row for the command word, or nullptr for a word it
// does not know. Gives how the command's run ended, a path or site file it cannot work with
// included (failed, its line said).
RunEnd run_file_stage(CommandInput& input, const Command* command);

}  // namespace vornik

#endif  // VORNIK_APP_FILE_STAGE_H
