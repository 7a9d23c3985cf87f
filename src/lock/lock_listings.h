// Which lock files, and which owner files of office programs, stand in folders, each folder
// listed once: what a walk over a tree learns from one listing of each local and mirror
// folder, where a status call for each file's lock would cost a round trip to a share each.
#ifndef VORNIK_LOCK_LOCK_LISTINGS_H
#define VORNIK_LOCK_LOCK_LISTINGS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace vornik {

// A lock file's text and status as a read found them.
struct ReadLock {
  std::string text;
  platform::FileStatus status;
};

// The names in a folder that a walk keeps: its lock files and its owner files; and, for a
// folder listed ahead on a share, the lock files read there meanwhile (by their names as the
// listings keep them).
struct SideFiles {
  std::vector<std::string> locks;
  std::vector<std::string> owners;
  std::map<std::string, ReadLock, std::less<>> read_locks;
};

class FolderPrefetch;

class LockListings {
 public:
  // Listings made ahead of the walk are taken from `prefetch` before a folder is listed here.
  void use_prefetch(FolderPrefetch* prefetch) { this->prefetch = prefetch; }

  // What the listing of a folder (as copy paths name it: the text before their last
  // backslash) said: the names of the lock and owner files in it. Names and folder are
  // compared in lower case where paths ignore letter case.
  void add_listing(const std::string& folder, SideFiles names);

  // Whether the copy's lock file stands, from the listing of its folder, which is made at
  // the first question about that folder. A folder that cannot be listed holds no lock. A
  // copy path without a backslash is asked of the file system.
  bool has_lock(const std::string& copy);

  // Whether an owner file of that name (no folder) stood in the copy's folder when it was
  // listed; listed now if it was not. A copy path without a backslash has none.
  bool has_owner_file(const std::string& copy, const std::string& owner_name);

  // The copy's lock file was removed: it no longer stands.
  void forget_lock(const std::string& copy);

  // The copy's lock file as it was read ahead with its folder's listing, handed over once;
  // false when it was not read ahead (read it now).
  bool take_read_lock(const std::string& copy, ReadLock& lock);

 private:
  // Puts the copy's folder and its lock file's name, as the listings keep them (lower-cased
  // where paths ignore letter case), into folder_key and name_key, buffers that are used
  // again so that a question about a lock allocates nothing. False for a copy path without a
  // backslash.
  bool split_copy(const std::string& copy);
  // The sorted names of the folder in folder_key (the copy's, as split_copy put it there),
  // listed now if they are not at hand.
  const SideFiles& side_files_in(const std::string& copy);
  // Keeps the names of a folder's side files under its key, as the listings keep them.
  SideFiles& keep(const std::string& key, SideFiles names);

  FolderPrefetch* prefetch = nullptr;
  std::map<std::string, SideFiles, std::less<>> side_files_by_folder;
  std::string folder_key;
  std::string name_key;
};

// A folder's path as the listings keep it: lower-cased where paths ignore letter case.
std::string listing_key(std::string folder);

// The names of the lock and owner files in a folder, and whether the folder could be listed.
bool list_side_files(const std::string& folder, SideFiles& names);

// Reads the lock files of a folder just listed into names.read_locks (those that can be read
// and are not empty),
// but for those named in `beside` (lock files that stand in the local folder it mirrors).
void read_side_locks(const std::string& folder, SideFiles& names,
                     const std::vector<std::string>& beside);

}  // namespace vornik

#endif  // VORNIK_LOCK_LOCK_LISTINGS_H
