// The settings of vornik.conf: key=value lines whose keys ignore ASCII letter case.
#ifndef VORNIK_CONFIG_CONFIG_H
#define VORNIK_CONFIG_CONFIG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornik {

// How loading a file of settings went.
enum class LoadStatus : std::int16_t {
  loaded = 0,       // read (to its end, or as far as a failing read let it)
  cannot_open = 1,  // missing, a folder, or not readable: nothing was loaded
};

// The settings the program reads, by name: taken from the store once, when it is loaded. A
// key the file lacks gives empty text.
struct Settings {
  std::string user;                   // VRN_USER: the name a lock holds
  std::string email;                  // VRN_EMAIL: the e-mail beside it
  std::string config_dir;             // VRN_CONFIG_DIR: the site file's folder
  std::string config_sites;           // VRN_CONFIG_SITES: the site file's name
  std::string editor;                 // VRN_EDITOR
  std::string editor_options;         // VRN_EDITOR_OPTS
  std::string second_editor;          // VRN_EDITORSECOND: while a first editor is open
  std::string second_editor_options;  // VRN_EDITORSECOND_OPTS
  std::string status_dir;             // VRN_STATUS_DIR: where the editor-open marker stands
};

class Config {
 public:
  // Loads the file; never throws and prints nothing. The outcome is in status().
  explicit Config(std::string path);
  // Loads the settings from text as they would stand in the file (status loaded).
  static Config from_text(const std::string& text);

  // cannot_open leaves the store empty.
  LoadStatus status() const { return status_code; }

  // The value of the first setting whose key equals key ignoring ASCII letter case, or empty
  // text when there is none.
  std::string get_value(std::string key) const;

  // The settings the program reads, by name.
  const Settings& settings() const { return named; }

 private:
  static constexpr std::size_t not_found = static_cast<std::size_t>(-1);

  Config() = default;
  void load(std::string_view text);
  void add_pair(std::string key, std::string value);
  std::size_t index_of(const std::string& key) const;

  std::vector<std::string> keys;    // lower-cased, in file order, duplicates kept
  std::vector<std::string> values;  // values[i] belongs to keys[i]
  LoadStatus status_code = LoadStatus::cannot_open;
  Settings named;
};

}  // namespace vornik

#endif  // VORNIK_CONFIG_CONFIG_H
