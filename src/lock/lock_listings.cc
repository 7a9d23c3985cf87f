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

std::string LockListings::key_of(const std::string& text) {
  return platform::paths_ignore_case() ? to_lower(text) : text;
}

void LockListings::add_listing(const std::string& folder, std::vector<std::string> lock_names) {
  for (std::string& name : lock_names) name = key_of(name);
  std::sort(lock_names.begin(), lock_names.end());
  lock_names_by_folder[key_of(folder)] = std::move(lock_names);
}

bool LockListings::has_lock(const std::string& copy) {
  const std::string::size_type backslash = copy.rfind('\\');
  if (backslash == std::string::npos) return file_exists(lock_path_of(copy));
  const std::string folder = copy.substr(0, backslash);
  auto found = lock_names_by_folder.find(key_of(folder));
  if (found == lock_names_by_folder.end()) {
    std::vector<std::string> names;
    list_lock_files(folder, names);  // one that cannot be listed holds none
    ++listed;
    add_listing(folder, std::move(names));
    found = lock_names_by_folder.find(key_of(folder));
  }
  const std::string lock_name = key_of(lock_path_of(copy.substr(backslash + 1)));
  return std::binary_search(found->second.begin(), found->second.end(), lock_name);
}

void LockListings::forget_lock(const std::string& copy) {
  const std::string::size_type backslash = copy.rfind('\\');
  if (backslash == std::string::npos) return;
  const auto found = lock_names_by_folder.find(key_of(copy.substr(0, backslash)));
  if (found == lock_names_by_folder.end()) return;
  const std::string lock_name = key_of(lock_path_of(copy.substr(backslash + 1)));
  auto& names = found->second;
  const auto at = std::lower_bound(names.begin(), names.end(), lock_name);
  if (at != names.end() && *at == lock_name) names.erase(at);
}

}  // namespace vornik
