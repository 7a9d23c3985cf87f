// The command words: how many words of the command line each needs, the stage of the driver
// at which it runs, and the routine that runs it. The one place that lists the commands.
#ifndef VORNIK_APP_COMMAND_TABLE_H
#define VORNIK_APP_COMMAND_TABLE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "config/config.h"
#include "config/site_config.h"
#include "lock/user_file.h"

namespace vornik {

enum class CommandStage {
  version,        // answered before any file is read
  explorer_menu,  // run once the configuration is loaded
  file,           // run by the file stage, once the site table and the file record are built
};

// What a command works with: each stage fills in what it has built by then (the version
// stage nothing, the Explorer-menu stage the configuration, the file stage all of it).
struct CommandInput {
  std::vector<std::string>& words;
  const Config* config = nullptr;
  const SiteConfig* sites = nullptr;
  RunContext* context = nullptr;  // what the run knows beyond its file (the file stage's)
  UserFile* file = nullptr;
};

struct Command {
  std::string_view word;
  std::size_t words_needed;  // the program's path and the command word included
  CommandStage stage;
  bool takes_folder;  // the file stage: a folder is what it works on, not a failure
  // The file stage: what the record reads with the lock files, side by side, because the
  // command asks for it first: who has the file open, or the copies' statuses.
  ReadAhead ahead;
  // Runs the command; how the run ends (failures named on standard error as they happened).
  RunEnd (*run)(CommandInput& input);
};

// The command whose word equals word byte for byte (case counts), or nullptr.
const Command* find_command(std::string_view word);

// The argument check: the program alone never goes on; with exactly two words only the
// commands that need no third word do; with three or more words any word goes on.
bool has_enough_words(const std::vector<std::string>& words);

}  // namespace vornik

#endif  // VORNIK_APP_COMMAND_TABLE_H
