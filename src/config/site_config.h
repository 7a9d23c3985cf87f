// The mirror groups of the site file: each line names folders, separated by "=", whose
// contents mirror each other.
#ifndef VORNIK_CONFIG_SITE_CONFIG_H
#define VORNIK_CONFIG_SITE_CONFIG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config.h"

namespace vornik {

class SiteConfig {
 public:
  // Loads the site file; never throws and prints nothing. The outcome is in status().
  explicit SiteConfig(std::string path);
  // Loads the table from text as it would stand in the file (status loaded).
  static SiteConfig from_text(const std::string& text);

  // How many lookups of a run scan the entries; the ones after them use an index, made at
  // the first of them (a walk over a tree looks up many paths, stat a few).
  static constexpr std::size_t scanned_lookups = 64;

  // cannot_open leaves the table empty.
  LoadStatus status() const { return status_code; }

  // Every entry of the first group that holds an entry equal to the lower-cased path, in
  // file order and as stored (lower-cased, one backslash at an entry's end dropped); empty
  // when no entry equals it. No other normalising: separators, dots and blanks all count.
  std::vector<std::string> copies_of(std::string path) const;

 private:
  SiteConfig() = default;
  void load(std::string_view text);
  void add_line(std::string_view line);

  std::int32_t next_group = 0;  // the number the next non-comment line receives
  LoadStatus status_code = LoadStatus::cannot_open;
  std::vector<std::string> paths;    // every entry, lower-cased and trimmed, in file order
  std::vector<std::int32_t> groups;  // groups[i] is the group number of paths[i]

  // So that a lookup costs the same whatever the size of the table: a hash table of the
  // position of the first entry equal to each text (one slot of 8 bytes each, for few misses
  // of the cache), and where each group's entries stand in paths (the entries of one line
  // are neighbours), made at the first lookup past scanned_lookups.
  mutable std::vector<std::uint64_t> first_position;  // hash << 32 | position + 1
  mutable std::size_t lookups = 0;
  std::vector<std::pair<std::size_t, std::size_t>> group_span;  // by group number

  void index_entries() const;
  std::size_t slot_of(std::string_view text) const;
  // The position of the first entry equal to text, or paths.size() when there is none.
  std::size_t position_of(std::string_view text) const;
};

}  // namespace vornik

#endif  // VORNIK_CONFIG_SITE_CONFIG_H
