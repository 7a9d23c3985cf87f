#include "lock/folder_prefetch.h"

#include "config/text.h"
#include "lock/user_file.h"

namespace vornik {

FolderPrefetch::FolderPrefetch(const SiteConfig& sites, GroupFolders& group_folders)
    : sites(sites), group_folders(group_folders) {}

void FolderPrefetch::expect(const std::vector<std::string>& local_folders) {
  // Each joins the front of the queue: the last one handed in is listed first.
  for (auto folder = local_folders.rbegin(); folder != local_folders.rend(); ++folder) {
    const std::string local = *folder + "\\";
    const std::string lower_local = to_lower(local);
    std::vector<std::string> groups;
    const std::vector<std::string> copies = resolve_copy_list(sites, local, &groups);
    for (std::size_t i = copies.size(); i-- > 0;) {
      const std::string& group = groups[i];
      // The walk lists the local folder itself.
      if (group.empty() || to_lower(copies[i]) == lower_local) continue;
      // A copy's group folder is asked, as the files' records ask it, unless the local
      // folder lies under it.
      const std::string lower_group = to_lower(group) + "\\";
      if (lower_local.compare(0, lower_group.size(), lower_group) != 0 &&
          !group_folders.reachable(group)) {
        continue;
      }
      std::string copy_folder = copies[i].substr(0, copies[i].size() - 1);
      const std::string key = listing_key(copy_folder);
      if (listings.count(key) != 0) continue;
      auto names = std::make_shared<SideFiles>();
      TaskPool::Job job = pool.submit(
          [copy_folder = std::move(copy_folder), names] { list_side_files(copy_folder, *names); },
          TaskPool::Place::front);
      listings.emplace(key, Listing{std::move(job), std::move(names)});
    }
  }
}

bool FolderPrefetch::take(const std::string& folder_key, SideFiles& names) {
  const auto found = listings.find(folder_key);
  if (found == listings.end()) return false;
  pool.finish(found->second.job);
  names = std::move(*found->second.names);
  listings.erase(found);
  return true;
}

}  // namespace vornik
