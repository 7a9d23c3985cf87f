/*
 * Lists a folder's lock files and owner files once, keeps the names sorted as keys, and answers
 * each copy's questions with binary search. list_side_files reads a folder; read_side_locks reads
 * ahead the lock files that stand there but not beside the local file. LockListings caches by
 * folder key and takes a prefetched listing when FolderPrefetch made one; otherwise it lists the
 * folder itself and reports the time taken. split_copy sets the folder_key and name_key members
 * that the following lookup reads, so each query calls it first.
 */
#include "lock/lock_listings.h"

#include <algorithm>
#include <chrono>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "lock/folder_prefetch.h"
#include "lock/lock_file.h"
#include "office/owner_files.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

bool list_side_files(const std::string& folder, SideFiles& names) {
  // The "\*" pattern matches every entry; a folder that cannot be opened returns false and adds
  // nothing.
  platform::FolderListing search(platform::widen_path(folder + "\\*"));
  if (!search.is_open()) return false;
  std::u16string name;
  platform::EntryKind kind = platform::EntryKind::unknown;
  while (search.next(name, kind)) {
    std::string narrow = platform::narrow_name(name);
    // Entries that are neither lock files nor owner files are dropped.
    if (is_lock_file_name(narrow)) {
      names.locks.push_back(std::move(narrow));
    } else if (is_owner_file_name(narrow)) {
      names.owners.push_back(std::move(narrow));
    }
  }
  return true;
}

void read_side_locks(const std::string& folder, SideFiles& names,
                     const std::vector<std::string>& beside) {
  std::vector<std::string> here;
  here.reserve(beside.size());
  // Both sides become keys, so "A.LCK" beside the local file matches "a.lck" here where case is
  // ignored; sorting allows binary_search.
  for (const std::string& name : beside) here.push_back(listing_key(name));
  std::sort(here.begin(), here.end());
  for (const std::string& name : names.locks) {
    if (std::binary_search(here.begin(), here.end(), listing_key(name))) continue;
    ReadLock lock;
    std::string path = folder;
    path.append("\\").append(name);
    // One found empty may still be being written: the walk reads it again when it needs it.
    if (read_text_file(path, lock.text, &lock.status) == platform::WholeRead::read &&
        !lock.text.empty()) {
      names.read_locks.emplace(listing_key(name), std::move(lock));
    }
  }
}

std::string listing_key(std::string folder) {
  // Names are folded only where the platform ignores case; elsewhere they are compared exactly.
  return platform::paths_ignore_case() ? to_lower(std::move(folder)) : folder;
}

namespace {
std::string key_of(std::string text) { return listing_key(std::move(text)); }

void sort_keys(std::vector<std::string>& names) {
  for (std::string& name : names) name = key_of(std::move(name));
  std::sort(names.begin(), names.end());
}
}  // namespace

// Replaces the folder's entry whole; locks and owners become keys and are sorted because has_lock
// and has_owner_file binary-search them.
SideFiles& LockListings::keep(const std::string& key, SideFiles names) {
  sort_keys(names.locks);
  sort_keys(names.owners);
  SideFiles& kept = side_files_by_folder[key];
  kept = std::move(names);
  return kept;
}

void LockListings::add_listing(const std::string& folder, SideFiles names) {
  keep(key_of(folder), std::move(names));
}

// For "m:\docs\a.doc", folder_key is "m:\docs" and name_key is "a.doc.LCK", both lowered where
// case is ignored; without a backslash it returns false and the caller falls back.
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

const SideFiles& LockListings::side_files_in(const std::string& copy) {
  const auto found = side_files_by_folder.find(folder_key);
  if (found != side_files_by_folder.end()) return found->second;
  SideFiles names;
  // A prefetched listing is handed over once; otherwise the folder is listed here and timed so
  // that FolderPrefetch judges speed on this listing too. An unlistable folder is kept as an empty
  // listing and is not listed again.
  if (prefetch == nullptr || !prefetch->take(folder_key, names)) {
    const auto start = std::chrono::steady_clock::now();
    list_side_files(std::string(path_folder(copy)), names);  // unlistable: none
    if (prefetch != nullptr) {
      prefetch->note_listing(std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
    }
  }
  return keep(folder_key, std::move(names));
}

bool LockListings::has_lock(const std::string& copy) {
  // A copy with no folder part cannot use a listing, so the file system is asked directly.
  if (!split_copy(copy)) return file_exists(lock_path_of(copy));
  const std::vector<std::string>& names = side_files_in(copy).locks;
  return std::binary_search(names.begin(), names.end(), name_key);
}

bool LockListings::has_owner_file(const std::string& copy, const std::string& owner_name) {
  if (!split_copy(copy)) return false;
  const std::vector<std::string>& names = side_files_in(copy).owners;
  // The owner name is made a key the same way the listing was.
  return std::binary_search(names.begin(), names.end(), key_of(owner_name));
}

bool LockListings::take_read_lock(const std::string& copy, ReadLock& lock) {
  if (!split_copy(copy)) return false;
  const auto found = side_files_by_folder.find(folder_key);
  // Only listings already kept are consulted; this never lists. A taken lock is erased, so a
  // second take for the copy returns false.
  if (found == side_files_by_folder.end()) return false;
  auto& read = found->second.read_locks;
  const auto at = read.find(name_key);
  if (at == read.end()) return false;
  lock = std::move(at->second);
  read.erase(at);
  return true;
}

void LockListings::forget_lock(const std::string& copy) {
  if (!split_copy(copy)) return;
  const auto found = side_files_by_folder.find(folder_key);
  if (found == side_files_by_folder.end()) return;
  auto& names = found->second.locks;
  const auto at = std::lower_bound(names.begin(), names.end(), name_key);
  // Dropping the name means a later has_lock for the copy answers false without listing again; a
  // folder never listed is left as it is.
  if (at != names.end() && *at == name_key) names.erase(at);
}

}  // namespace vornik
