#include "app/stat_dir_options.h"

namespace vornik {

namespace {
// The most days --older-than takes: more than any lock can be old, and far from overflowing
// when counted in seconds.
constexpr std::int64_t most_days = 1000000;

// A whole number of days: digits only, not too many.
bool read_days(const std::string& word, std::int64_t& days) {
  if (word.empty() || word.size() > 7) return false;
  days = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
    days = days * 10 + (c - '0');
  }
  return days <= most_days;
}
}  // namespace

bool parse_stat_dir_options(const std::vector<std::string>& words, std::size_t first,
                            StatDirOptions& options, std::string& error) {
  for (std::size_t i = first; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) != 0) continue;
    if (word == "--mine") {
      options.mine = true;
    } else if (word == "--age") {
      options.ages = true;
    } else if (word == "--open") {
      options.open = true;
    } else if (word == "--json") {
      options.json = true;
    } else if (word == "--older-than") {
      if (i + 1 >= words.size() || !read_days(words[i + 1], options.older_than)) {
        error = "--older-than needs a number of days.";
        return false;
      }
      ++i;
    } else {
      error = "Unknown option '" + word + "'.";
      return false;
    }
  }
  return true;
}

}  // namespace vornik
