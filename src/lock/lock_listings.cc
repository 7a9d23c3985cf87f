#include "lock/lock_listings.h"

#include <algorithm>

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
// Lower-cases A to Z where paths ignore letter case, as to_lower does, in place.
void fold_in_place(std::string& text) {
  if (!platform::paths_ignore_case()) return;
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}
}  // namespace

const std::string& LockListings::key_of(std::string_view text, std::string& buffer) {
  buffer.assign(text);
  fold_in_place(buffer);
  return buffer;
}

void LockListings::add_listing(const std::string& folder, std::vector<std::string> lock_names) {
  std::string buffer;
  for (std::string& name : lock_names) name = key_of(name, buffer);
  std::sort(lock_names.begin(), lock_names.end());
  lock_names_by_folder[key_of(folder, buffer)] = std::move(lock_names);
}

const std::vector<std::string>& LockListings::lock_names_in(std::string_view folder) {
  const auto found = lock_names_by_folder.find(key_of(folder, folder_key));
  if (found != lock_names_by_folder.end()) return found->second;
  std::vector<std::string> names;
  list_lock_files(std::string(folder), names);  // one that cannot be listed holds none
  ++listed;
  add_listing(std::string(folder), std::move(names));
  return lock_names_by_folder.find(key_of(folder, folder_key))->second;
}

bool LockListings::has_lock(const std::string& copy) {
  const std::string::size_type backslash = copy.rfind('\\');
  if (backslash == std::string::npos) return file_exists(lock_path_of(copy));
  const std::vector<std::string>& names =
      lock_names_in(std::string_view(copy).substr(0, backslash));
  name_key.assign(copy, backslash + 1, std::string::npos);
  name_key += ".LCK";
  fold_in_place(name_key);
  return std::binary_search(names.begin(), names.end(), name_key);
}

void LockListings::forget_lock(const std::string& copy) {
  const std::string::size_type backslash = copy.rfind('\\');
  if (backslash == std::string::npos) return;
  const auto found =
      lock_names_by_folder.find(key_of(std::string_view(copy).substr(0, backslash), folder_key));
  if (found == lock_names_by_folder.end()) return;
  std::string buffer;
  const std::string& lock_name = key_of(lock_path_of(copy.substr(backslash + 1)), buffer);
  auto& names = found->second;
  const auto at = std::lower_bound(names.begin(), names.end(), lock_name);
  if (at != names.end() && *at == lock_name) names.erase(at);
}

}  // namespace vornik
