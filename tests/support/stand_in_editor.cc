// A stand-in for the user's editor in tests: appends each argument it receives, one a line,
// to a log named after itself (its own path as started, plus ".log"), and then "locked" or
// "not locked": whether a lock file stands beside the file of its last argument. It takes its
// arguments and reaches files as the program does, so that under Windows the log holds the
// names in UTF-8 however they were spelt.
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/filesystem.h"

int vornik::run_program(std::vector<std::string> words) {
  if (words.empty()) return 2;
  const platform::FileHandle log = platform::open_file(words[0] + ".log", "ab");
  if (!log) return 2;
  std::string text;
  for (std::size_t i = 1; i < words.size(); ++i) text += words[i] + "\n";
  const bool locked = words.size() > 1 && platform::stat_path(words.back() + ".LCK").found;
  text += locked ? "locked\n" : "not locked\n";
  std::fwrite(text.data(), 1, text.size(), log.get());
  return 0;
}
