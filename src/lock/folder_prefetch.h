// The listings of a walk's mirror folders, made ahead of the walk on a bounded pool: on a
// share each listing is a round trip, and a walk that waits for one folder after another
// waits for the sum of them. The walk still takes each listing where it always did, at the
// first file of a folder that asks; it is then mostly there already.
#ifndef VORNIK_LOCK_FOLDER_PREFETCH_H
#define VORNIK_LOCK_FOLDER_PREFETCH_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/site_config.h"
#include "lock/group_folders.h"
#include "lock/lock_listings.h"
#include "tasks/task_pool.h"

namespace vornik {

class FolderPrefetch {
 public:
  // How many listings are in flight at once.
  static constexpr std::size_t listings_at_once = 8;

  FolderPrefetch(const SiteConfig& sites, GroupFolders& group_folders);

  // The walk has found these local folders (paths as it walks them, no backslash at the
  // end), in the order it will walk them: the folders of their copies are listed ahead, the
  // first of them soonest. A copy under a group folder that cannot be reached is left alone.
  void expect(const std::vector<std::string>& local_folders);

  // The listing of a copy folder (as LockListings keeps its key) when one was made ahead:
  // finished now if it is not done, and handed over once. False when none was made.
  bool take(const std::string& folder_key, SideFiles& names);

 private:
  struct Listing {
    TaskPool::Job job;
    std::shared_ptr<SideFiles> names;
  };

  const SiteConfig& sites;
  GroupFolders& group_folders;
  std::map<std::string, Listing, std::less<>> listings;
  TaskPool pool{listings_at_once};  // last: its workers end before what they fill goes
};

}  // namespace vornik

#endif  // VORNIK_LOCK_FOLDER_PREFETCH_H
