// The listings of a walk's mirror folders, made ahead of the walk on a bounded pool: on a
// share each listing is a round trip, and a walk that waits for one folder after another
// waits for the sum of them. The walk still takes each listing where it always did, at the
// first file of a folder that asks; it is then mostly there already. Where listings are
// quick (a mirror on a local disk), handing them to a worker costs more than it saves: then
// no more are made ahead, and the walk lists each folder itself, as it always did.
#ifndef VORNIK_LOCK_FOLDER_PREFETCH_H
#define VORNIK_LOCK_FOLDER_PREFETCH_H

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/site_config.h"
#include "lock/group_folders.h"
#include "lock/lock_listings.h"
#include "tasks/task_pool.h"

namespace vornik {

class FolderPrefetch {
 public:
  // How many listings are in flight at once, and how many are made ahead of the walk at most.
  static constexpr std::size_t listings_at_once = 32;
  static constexpr std::size_t listings_ahead = listings_at_once;

  // The listings run on `pool` (the run's), with listings_at_once workers at least.
  FolderPrefetch(const SiteConfig& sites, GroupFolders& group_folders, TaskPool& pool);
  // Finishes the listings still under way: they fill what this prefetch holds.
  ~FolderPrefetch();
  FolderPrefetch(const FolderPrefetch&) = delete;
  FolderPrefetch& operator=(const FolderPrefetch&) = delete;

  // The walk has found these local folders (paths as it walks them, no backslash at the
  // end), in the order it will walk them, before any it found earlier: the folders of their
  // copies are listed ahead, in that order. A copy under a group folder that cannot be
  // reached is left alone.
  void expect(const std::vector<std::string>& local_folders);

  // The listing of a copy folder (as LockListings keeps its key) when one was made ahead:
  // finished now if it is not done, and handed over once. False when none was made.
  bool take(const std::string& folder_key, SideFiles& names);
  // How long a listing the walk made itself took: whether listings are quick is judged on
  // those as well.
  void note_listing(long long microseconds);

 private:
  struct Listing {
    TaskPool::Job job;
    std::shared_ptr<SideFiles> names;
    std::shared_ptr<long long> took;  // microseconds, as the listing measured itself
  };
  // Hands the next wanted folders to the pool, up to listings_ahead, while listings are slow.
  void top_up();

  const SiteConfig& sites;
  GroupFolders& group_folders;
  // A copy folder the walk will need: its path and key, and the local folder it mirrors.
  struct Wanted {
    std::string folder;
    std::string key;
    std::string local;
  };
  // Soonest first, not handed to the pool yet.
  std::deque<Wanted> wanted;
  std::set<std::string, std::less<>> known;  // keys wanted or listed, each listed once
  std::set<std::string, std::less<>> taken;  // keys the walk listed itself
  std::map<std::string, Listing, std::less<>> listings;
  // How many listings in a row were quick (at two, no more are made ahead), and whether one
  // was slow.
  std::size_t quick_in_a_row = 0;
  bool slow_seen = false;
  TaskPool& pool;
};

}  // namespace vornik

#endif  // VORNIK_LOCK_FOLDER_PREFETCH_H
