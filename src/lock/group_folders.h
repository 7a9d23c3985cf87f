// Which folders of the site table's mirror groups can be reached in this run. A copy lies
// under the group member it was built from (its group folder); when that folder does not
// exist (a share that is down, a drive letter not mapped), nothing under it can be read or
// written, and the run says so once instead of failing at each file.
#ifndef VORNIK_LOCK_GROUP_FOLDERS_H
#define VORNIK_LOCK_GROUP_FOLDERS_H

#include <map>
#include <string>
#include <vector>

#include "lock/failures.h"
#include "tasks/task_pool.h"

namespace vornik {

// The path the file system is asked for a group folder: a drive alone (m:) is its root (m:\),
// which is the folder a site file means; "m:" alone would name the drive's current folder,
// which Windows' stat does not find. Any other folder as it stands.
std::string folder_to_ask(const std::string& folder);

class GroupFolders {
 public:
  // Whether the folder exists. The file system is asked at the first question about a
  // folder only: on a share that is down every call waits out a time-out.
  bool reachable(const std::string& folder);
  // Whether a copy under the group folder can be reached from a path (lower-cased) that is
  // there: a path under the folder itself is (the folder holds it, whatever a share does) and
  // the folder is not asked, nor is an empty folder (the path as typed); any other is asked.
  bool reachable_from(const std::string& lower_path, const std::string& folder);
  // Whether reachable_from asks the folder: one that is not empty and does not hold the path.
  static bool asked_from(const std::string& lower_path, const std::string& folder);
  // Asks each of the candidate folders that reachable_from(lower_path, folder) would ask and that
  // was not asked yet: side by side on `pool` where there are several (on a share each is a round
  // trip), timing each.
  void ask_ahead(const std::string& lower_path, const std::vector<std::string>& candidates,
                 TaskPool& pool);
  // Whether the folder's ask took long enough to be worth a worker (a share, not a local
  // disk): the calls to the copies under it then run side by side. False for a folder not
  // asked.
  bool slow(const std::string& folder) const;
  // Whether the path lies in or under a folder whose ask was slow.
  bool under_slow(const std::string& path) const;

  // Adds the folder's unreachable failure to `failures` (when given) the first time it is
  // called for a folder in this run; later calls add nothing.
  void report(const std::string& folder, Failures* failures);

  // The unreachable folders that a file's copies lay under so far (reported), in the order
  // they were first reported. (A walk asks about folders ahead of its files.)
  const std::vector<std::string>& unreachable() const { return not_reached; }

 private:
  struct Folder {
    bool reachable = true;
    bool reported = false;
    bool listed = false;  // in not_reached
    bool slow = false;    // its ask took worth_a_worker_microseconds or more
  };

  Folder& folder_of(const std::string& folder);

  std::map<std::string, Folder, std::less<>> folders;
  std::vector<std::string> not_reached;
};

}  // namespace vornik

#endif  // VORNIK_LOCK_GROUP_FOLDERS_H
