// What one run knows beyond the file a record is of: the group folders of the site table
// already asked (each asked once a run, and named once), while a walk is under way what the
// listing of each folder it is in said, so that the records of that folder's files need not
// ask the file system or the site table again, and the run's pool of workers for the calls
// that run side by side. The file system is the table the run uses (platform::file_system(),
// chosen at the run's start).
#ifndef VORNIK_LOCK_RUN_CONTEXT_H
#define VORNIK_LOCK_RUN_CONTEXT_H

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "copy/published_folders.h"
#include "lock/group_folders.h"
#include "lock/lock_listings.h"
#include "tasks/task_pool.h"

namespace vornik {

// The copies of the files of one folder: resolve_copy_list of the folder's path followed by
// a backslash, made at the first file that asks. Each file's copies are these followed by its
// name, since the site table is looked up by the folders of a path only.
struct FolderCopies {
  bool resolved = false;
  std::vector<std::string> folders;  // each ends in a backslash
  std::vector<std::string> groups;   // the group folder of each
};

// What a walk's listing of one folder said, while the walk is in that folder: which entries
// are plain files, which lock and owner files stand beside the copies of its files (each
// folder listed once), and the copies' folders.
struct WalkLevel {
  std::string folder;  // as the walk names it: the text before its files' last backslash
  std::set<std::string, std::less<>> plain_files;  // names the listing said are plain files
  LockListings listings;
  FolderCopies copies;
};

class RunContext {
 public:
  // How many calls run side by side at most: a walk's listings ahead and lock removals, a
  // put's copies.
  static constexpr std::size_t workers = 64;

  GroupFolders group_folders;

  // The run's workers, started at the first call handed to them; each ends with the run.
  TaskPool& pool() { return workers_pool; }

  // A walk enters a folder it has listed, and leaves it: the folders it is in, the deepest
  // last.
  WalkLevel& enter(const std::string& folder);
  void leave();
  // The level of the walk whose folder holds the path (the text before its last backslash),
  // or nullptr outside a walk.
  WalkLevel* level_of(const std::string& path);

  // Flushes the folders published, side by side where they lie under a group folder whose ask
  // was slow (a share: a walk's hundreds of mirror folders, one round trip each), and all of
  // them side by side where there are many (a walk's, on any disk).
  void flush(PublishedFolders& published);

 private:
  std::vector<std::unique_ptr<WalkLevel>> walk;
  TaskPool workers_pool{workers};  // last: its workers end before what they fill goes
};

}  // namespace vornik

#endif  // VORNIK_LOCK_RUN_CONTEXT_H
