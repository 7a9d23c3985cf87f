#include "config/site_config.h"

#include <fstream>

#include "config/text.h"
#include "platform/filesystem.h"

namespace vornik {

SiteConfig::SiteConfig(std::string path) {
  std::ifstream in = platform::open_input(path);
  if (!in.is_open()) return;  // status stays 1, the table empty

  std::string line;
  while (read_text_line(in, line)) {
    if (!line.empty() && line[0] == '#') continue;  // a comment takes no group number
    add_line(line);
    ++next_group;
  }
  status_ = 0;
}

// Records the pieces between the "=" of one line under the current group number. A line
// without "=" records nothing; empty pieces are recorded as empty entries.
void SiteConfig::add_line(const std::string& line) {
  const std::string lowered = to_lower(line);
  if (lowered.find('=') == std::string::npos) return;
  std::string rest = lowered;
  for (;;) {
    const std::string::size_type equals = rest.find('=');
    paths.push_back(trim(rest.substr(0, equals)));
    groups.push_back(next_group);
    if (equals == std::string::npos) return;
    rest = trim(rest.substr(equals + 1));
  }
}

std::vector<std::string> SiteConfig::copies_of(std::string path) const {
  const std::string wanted = to_lower(std::move(path));
  std::vector<std::string> members;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i] != wanted) continue;
    for (std::size_t j = 0; j < paths.size(); ++j) {
      if (groups[j] == groups[i]) members.push_back(paths[j]);
    }
    break;
  }
  return members;
}

}  // namespace vornik
