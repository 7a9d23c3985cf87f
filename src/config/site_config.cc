#include "config/site_config.h"

#include <fstream>
#include <string_view>

#include "config/text.h"
#include "platform/filesystem.h"

namespace vornik {

namespace {
constexpr std::string_view blanks = " \t\r\n";

// trim, on a view: blanks, tabs, carriage returns and line feeds off both ends.
std::string_view trimmed(std::string_view text) {
  const std::string_view::size_type first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

SiteConfig::SiteConfig(std::string path) {
  std::ifstream in = platform::open_input(path);
  if (!in.is_open()) return;  // status stays 1, the table empty

  std::string line;
  while (read_text_line(in, line)) {
    if (!line.empty() && line[0] == '#') continue;  // a comment takes no group number
    add_line(to_lower(line));
    ++next_group;
  }
  status_ = 0;
}

namespace {
std::uint64_t hash_of(std::string_view text) {
  return static_cast<std::uint64_t>(std::hash<std::string_view>()(text));
}
}  // namespace

void SiteConfig::index_entries() const {
  std::size_t capacity = 16;
  while (capacity < 2 * paths.size()) capacity *= 2;
  first_position.assign(capacity, 0);
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::uint64_t hash = hash_of(paths[i]);
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint64_t held = first_position[slot];
      if (held == 0) {
        first_position[slot] = (hash << 32) | (i + 1);
        break;
      }
      // An earlier equal entry stays first.
      if ((held >> 32) == (hash & 0xFFFFFFFFU) && paths[(held & 0xFFFFFFFFU) - 1] == paths[i]) {
        break;
      }
    }
  }
}

std::size_t SiteConfig::position_of(std::string_view text) const {
  constexpr std::size_t scanned_lookups = 64;
  if (first_position.empty() && ++lookups <= scanned_lookups) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] == text) return i;
    }
    return paths.size();
  }
  if (first_position.empty()) index_entries();
  const std::uint64_t hash = hash_of(text);
  const std::size_t mask = first_position.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = first_position[slot];
    if (held == 0) return paths.size();
    const std::size_t position = (held & 0xFFFFFFFFU) - 1;
    if ((held >> 32) == (hash & 0xFFFFFFFFU) && paths[position] == text) return position;
  }
}

// Records the pieces between the "=" of one (lower-cased) line under the current group
// number: the text before the first "=", then, from the trimmed rest, the text before its
// first "=", and so on. A line without "=" records nothing; empty pieces are recorded as
// empty entries.
void SiteConfig::add_line(const std::string& line) {
  const std::size_t begin = paths.size();
  if (line.find('=') != std::string::npos) {
    std::string_view rest = line;
    for (;;) {
      const std::string_view::size_type equals = rest.find('=');
      paths.emplace_back(trimmed(rest.substr(0, equals)));
      groups.push_back(next_group);
      if (equals == std::string_view::npos) break;
      rest = trimmed(rest.substr(equals + 1));
    }
  }
  group_span.emplace_back(begin, paths.size());
}

std::vector<std::string> SiteConfig::copies_of(std::string path) const {
  const std::size_t first = position_of(to_lower(std::move(path)));
  if (first == paths.size()) return {};
  const auto span = group_span[static_cast<std::size_t>(groups[first])];
  return std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(span.first),
                                  paths.begin() + static_cast<std::ptrdiff_t>(span.second));
}

}  // namespace vornik
