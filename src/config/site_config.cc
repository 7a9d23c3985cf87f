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
  // The index is made once the entries stand still: its keys are views of them.
  first_position.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    first_position.emplace(paths[i], i);  // an earlier equal entry stays first
  }
  status_ = 0;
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
  const std::string wanted = to_lower(std::move(path));
  const auto first = first_position.find(wanted);
  if (first == first_position.end()) return {};
  const auto span = group_span[static_cast<std::size_t>(groups[first->second])];
  return std::vector<std::string>(paths.begin() + static_cast<std::ptrdiff_t>(span.first),
                                  paths.begin() + static_cast<std::ptrdiff_t>(span.second));
}

}  // namespace vornik
