// The options of stat_dir, which follow its path: which held files it shows, whether it
// shows when each lock was taken, and whether it prints JSON for scripts.
#ifndef VORNIK_APP_STAT_DIR_OPTIONS_H
#define VORNIK_APP_STAT_DIR_OPTIONS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornik {

struct StatDirOptions {
  bool mine = false;             // --mine: only the files this user holds
  bool ages = false;             // --age: each line says since when the file is held
  std::int64_t older_than = -1;  // --older-than DAYS: only locks taken more than DAYS ago
  bool open = false;             // --open: also every file an office program has open
  bool json = false;             // --json: one JSON document instead of the lines
};

// Reads the words from index `first` on. A word that begins with "--" is an option; any
// other word is ignored, as stat_dir always did. False, with the line that says why in
// error, at an unknown option or at --older-than without a whole number of days after it.
bool parse_stat_dir_options(const std::vector<std::string>& words, std::size_t first,
                            StatDirOptions& options, std::string& error);

}  // namespace vornik

#endif  // VORNIK_APP_STAT_DIR_OPTIONS_H
