#include "config/site_config.h"

#include <string_view>

#include "config/text.h"

namespace vornik {

SiteConfig::SiteConfig(std::string path) {
  // A read that fails before the end (a share that goes away) loads what came before it.
  std::string text;
  if (read_text_file(path, text) == platform::WholeRead::cannot_open) {
    return;  // cannot_open, the table empty
  }
  load(text);
}

SiteConfig SiteConfig::from_text(const std::string& text) {
  SiteConfig sites;
  sites.load(text);
  return sites;
}

void SiteConfig::load(std::string_view text) {
  std::string_view line;
  while (take_text_line(text, line)) {
    if (!line.empty() && line[0] == '#') continue;  // a comment takes no group number
    add_line(line);
    ++next_group;
  }
  status_code = LoadStatus::loaded;
}

namespace {
std::uint64_t hash_of(std::string_view text) {
  return static_cast<std::uint64_t>(std::hash<std::string_view>()(text));
}
}  // namespace

// The slot of text in the index: the one that holds the first entry equal to it, or the
// empty one where such an entry goes.
std::size_t SiteConfig::slot_of(std::string_view text) const {
  const std::uint64_t hash = hash_of(text);
  const std::size_t mask = first_position.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t held = first_position[slot];
    if (held == 0) return slot;
    if ((held >> 32) == (hash & 0xFFFFFFFFU) && paths[(held & 0xFFFFFFFFU) - 1] == text) {
      return slot;
    }
  }
}

void SiteConfig::index_entries() const {
  std::size_t capacity = 16;
  while (capacity < 2 * paths.size()) capacity *= 2;
  first_position.assign(capacity, 0);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::uint64_t& slot = first_position[slot_of(paths[i])];
    if (slot == 0) slot = (hash_of(paths[i]) << 32) | (i + 1);  // an earlier equal entry stays
  }
}

std::size_t SiteConfig::position_of(std::string_view text) const {
  if (first_position.empty() && ++lookups <= scanned_lookups) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] == text) return i;
    }
    return paths.size();
  }
  if (first_position.empty()) index_entries();
  const std::uint64_t held = first_position[slot_of(text)];
  return held == 0 ? paths.size() : static_cast<std::size_t>((held & 0xFFFFFFFFU) - 1);
}

// Records the pieces between the "=" of one (lower-cased) line under the current group
// number: the text before the first "=", then, from the trimmed rest, the text before its
// first "=", and so on, each without one backslash at its end. A line without "=" records
// nothing; empty pieces are recorded as empty entries.
void SiteConfig::add_line(std::string_view line) {
  const std::size_t begin = paths.size();
  if (line.find('=') != std::string_view::npos) {
    std::string_view rest = line;
    for (;;) {
      const std::string_view::size_type equals = rest.find('=');
      // Each path lower-cased on its own: a long line is copied once, into its entry. An
      // entry that ends in a backslash names the folder without it (W:\ is w:): copies are
      // looked up by the text before a backslash, which never ends in one.
      std::string_view entry = trim_view(rest.substr(0, equals));
      if (!entry.empty() && entry.back() == '\\') entry.remove_suffix(1);
      paths.push_back(to_lower(std::string(entry)));
      groups.push_back(next_group);
      if (equals == std::string_view::npos) break;
      rest = trim_view(rest.substr(equals + 1));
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
