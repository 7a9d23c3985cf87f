#include "lock/lock_listings.h"

#include <algorithm>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "lock/lock_file.h"
#include "platform/filesystem.h"

namespace vornik {

bool list_lock_files(const std::string& folder, std::vector<std::string>& lock_names) {
  platform::DirectorySearch search(platform::widen_path(folder + "\\*"));
  if (!search.is_open()) return false;
  std::u16string name;
  platform::DirectorySearch::Kind kind = platform::DirectorySearch::Kind::unknown;
  while (search.next(name, kind)) {
    std::string narrow = platform::narrow_name(name);
    if (is_lock_file_name(narrow)) lock_names.push_back(std::move(narrow));
  }
  return true;
}

namespace {
// A text as the listings keep it: lower-cased where paths ignore letter case.
std::string key_of(std::string text) {
  return platform::paths_ignore_case() ? to_lower(std::move(text)) : text;
}
}  // namespace

std::vector<std::string>& LockListings::keep(const std::string& key,
                                             std::vector<std::string> lock_names) {
  for (std::string& name : lock_names) name = key_of(std::move(name));
  std::sort(lock_names.begin(), lock_names.end());
  std::vector<std::string>& kept = lock_names_by_folder[key];
  kept = std::move(lock_names);
  return kept;
}

void LockListings::add_listing(const std::string& folder, std::vector<std::string> lock_names) {
  keep(key_of(folder), std::move(lock_names));
}

bool LockListings::split_copy(const std::string& copy) {
  const std::string::size_type backslash = copy.rfind('\\');
  if (backslash == std::string::npos) return false;
  folder_key.assign(copy, 0, backslash);
  folder_key = key_of(std::move(folder_key));
  name_key.assign(copy, backslash + 1, std::string::npos);
  name_key += ".LCK";
  name_key = key_of(std::move(name_key));
  return true;
}

const std::vector<std::string>& LockListings::lock_names_in(const std::string& copy) {
  const auto found = lock_names_by_folder.find(folder_key);
  if (found != lock_names_by_folder.end()) return found->second;
  std::vector<std::string> names;
  list_lock_files(copy.substr(0, copy.rfind('\\')), names);  // unlistable: no locks
  return keep(folder_key, std::move(names));
}

bool LockListings::has_lock(const std::string& copy) {
  if (!split_copy(copy)) return file_exists(lock_path_of(copy));
  const std::vector<std::string>& names = lock_names_in(copy);
  return std::binary_search(names.begin(), names.end(), name_key);
}

void LockListings::forget_lock(const std::string& copy) {
  if (!split_copy(copy)) return;
  const auto found = lock_names_by_folder.find(folder_key);
  if (found == lock_names_by_folder.end()) return;
  auto& names = found->second;
  const auto at = std::lower_bound(names.begin(), names.end(), name_key);
  if (at != names.end() && *at == name_key) names.erase(at);
}

}  // namespace vornik
