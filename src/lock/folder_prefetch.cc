#include "lock/folder_prefetch.h"

#include <chrono>

#include "config/text.h"
#include "lock/user_file.h"

namespace vornik {

FolderPrefetch::FolderPrefetch(const SiteConfig& sites, GroupFolders& group_folders, TaskPool& pool)
    : sites(sites), group_folders(group_folders), pool(pool) {}

FolderPrefetch::~FolderPrefetch() {
  for (const auto& entry : listings) {
    if (entry.second.job) TaskPool::finish(entry.second.job);
  }
}

void FolderPrefetch::expect(const std::vector<std::string>& local_folders) {
  std::vector<Wanted> found;
  for (const std::string& folder : local_folders) {
    const std::string local = folder + "\\";
    const std::string lower_local = to_lower(local);
    std::vector<std::string> groups;
    const std::vector<std::string> copies = resolve_copy_list(sites, local, &groups);
    for (std::size_t i = 0; i < copies.size(); ++i) {
      const std::string& group = groups[i];
      // The walk lists the local folder itself; a copy's group folder is asked as the
      // files' records ask it.
      if (group.empty() || to_lower(copies[i]) == lower_local ||
          !group_folders.reachable_from(lower_local, group)) {
        continue;
      }
      std::string copy_folder = copies[i].substr(0, copies[i].size() - 1);
      std::string key = listing_key(copy_folder);
      if (!known.insert(key).second) continue;
      found.push_back({std::move(copy_folder), std::move(key), folder});
    }
  }
  wanted.insert(wanted.begin(), found.begin(), found.end());
  top_up();
}

void FolderPrefetch::top_up() {
  // Nothing is listed ahead until a listing was slow (the walk makes the first ones itself):
  // on a local disk handing listings over costs more than it saves. Two quick ones in a
  // row end the listing ahead again.
  while (slow_seen && quick_in_a_row < 2 && listings.size() < listings_ahead && !wanted.empty()) {
    Wanted next = std::move(wanted.front());
    wanted.pop_front();
    if (taken.count(next.key) != 0) continue;
    std::string key = std::move(next.key);
    auto names = std::make_shared<SideFiles>();
    auto took = std::make_shared<long long>(0);
    TaskPool::Job job =
        pool.submit([folder = std::move(next.folder), local = std::move(next.local), names, took] {
          const auto start = std::chrono::steady_clock::now();
          // The lock files that stand there and not beside the local file are read with it: a
          // walk reads the holder of each file held only there, one round trip after another
          // otherwise. (The local folder's listing, on the local disk, tells which.)
          if (list_side_files(folder, *names)) {
            SideFiles here;
            list_side_files(local, here);
            read_side_locks(folder, *names, here.locks);
          }
          *took = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count();
        });
    listings.emplace(std::move(key), Listing{std::move(job), std::move(names), std::move(took)});
  }
}

void FolderPrefetch::note_listing(long long microseconds) {
  const bool quick = microseconds < worth_a_worker_microseconds;
  quick_in_a_row = quick ? quick_in_a_row + 1 : 0;
  slow_seen = slow_seen || !quick;
  top_up();
}

bool FolderPrefetch::take(const std::string& folder_key, SideFiles& names) {
  const auto found = listings.find(folder_key);
  if (found == listings.end()) {
    // The walk lists this one itself now: it is not listed ahead later.
    taken.insert(folder_key);
    return false;
  }
  TaskPool::finish(found->second.job);
  names = std::move(*found->second.names);
  const long long took = *found->second.took;
  listings.erase(found);
  note_listing(took);
  return true;
}

}  // namespace vornik
