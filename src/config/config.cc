#include "config/config.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "config/text.h"
#include "platform/filesystem.h"

namespace vornik {

Config::Config(std::string path) {
  std::ifstream in = platform::open_input(path);
  if (in.is_open()) load(in);  // otherwise cannot_open, both lists empty
}

Config Config::from_text(const std::string& text) {
  std::istringstream in(text);
  Config config;
  config.load(in);
  return config;
}

void Config::load(std::istream& in) {
  // A read that fails before the end (a share that goes away) ends the loop like the end of
  // the file: what was read is kept and the store counts as loaded.
  std::string line;
  while (read_text_line(in, line)) {
    const std::string::size_type equals = line.find('=');
    if (equals == std::string::npos) continue;  // not a setting
    // Trimmed as views of the line, so that a long value is copied once.
    const std::string_view text = line;
    add_pair(std::string(trim_view(text.substr(0, equals))),
             std::string(trim_view(text.substr(equals + 1))));
  }
  status_code = LoadStatus::loaded;
}

std::string Config::get_value(std::string key) const {
  const std::size_t index = index_of(key);
  return index == not_found ? std::string() : values[index];
}

void Config::add_pair(std::string key, std::string value) {
  keys.push_back(to_lower(std::move(key)));
  values.push_back(std::move(value));
}

std::size_t Config::index_of(const std::string& key) const {
  const std::string wanted = to_lower(key);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == wanted) return i;
  }
  return not_found;
}

}  // namespace vornik
