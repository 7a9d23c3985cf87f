#include "config/config.h"

#include <string_view>

#include "config/text.h"

namespace vornik {

Config::Config(std::string path) {
  // A read that fails before the end (a share that goes away) loads what came before it.
  std::string text;
  if (read_text_file(path, text) == platform::WholeRead::cannot_open) {
    return;  // cannot_open, both lists empty
  }
  load(text);
}

Config Config::from_text(const std::string& text) {
  Config config;
  config.load(text);
  return config;
}

void Config::load(std::string_view text) {
  std::string_view line;
  while (take_text_line(text, line)) {
    const std::string_view::size_type equals = line.find('=');
    if (equals == std::string_view::npos) continue;  // not a setting
    // Trimmed as views of the line, so that a long value is copied once.
    add_pair(std::string(trim_view(line.substr(0, equals))),
             std::string(trim_view(line.substr(equals + 1))));
  }
  status_code = LoadStatus::loaded;
  named = {get_value("VRN_USER"),         get_value("VRN_EMAIL"),
           get_value("VRN_CONFIG_DIR"),   get_value("VRN_CONFIG_SITES"),
           get_value("VRN_EDITOR"),       get_value("VRN_EDITOR_OPTS"),
           get_value("VRN_EDITORSECOND"), get_value("VRN_EDITORSECOND_OPTS"),
           get_value("VRN_STATUS_DIR")};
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
