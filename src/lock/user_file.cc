#include "lock/user_file.h"

#include <string_view>

#include "config/text.h"
#include "platform/filesystem.h"

namespace vornik {

std::vector<std::string> resolve_copy_list(const SiteConfig& sites, const std::string& path) {
  const std::string lower_path = to_lower(path);
  std::vector<std::string> copies;
  bool matched = false;
  std::string::size_type p = lower_path.rfind('\\');
  while (p != std::string::npos) {
    const std::string tail = path.substr(p);  // in the letter case the user typed
    for (const std::string& member : sites.copies_of(lower_path.substr(0, p))) {
      std::string candidate = member + tail;
      if (to_lower(candidate) == lower_path) matched = true;
      copies.push_back(std::move(candidate));
    }
    if (p == 0) break;
    p = lower_path.rfind('\\', p - 1);
  }
  if (!matched) copies.push_back(path);
  return copies;
}

UserFile::UserFile(const Config& config, const SiteConfig& sites, std::string path)
    : UserFile(config, sites, std::move(path), ListingHints()) {}

UserFile::UserFile(const Config& config, const SiteConfig& sites, std::string path,
                   const ListingHints& hints)
    : path(std::move(path)), config(&config), sites(&sites), lock_listings(hints.lock_listings) {
  lower_path = to_lower(this->path);
  // One status call tells both whether the path exists and whether it is a directory.
  platform::FileStatus found;
  found.found = true;
  if (!hints.listed_as_file) found = platform::stat_path(this->path);
  if (!found.found) {
    status_code = RecordStatus::not_found;
    return;
  }
  if (found.directory) {
    status_code = RecordStatus::directory;
    return;
  }
  resolve_copies(hints.folder_copies);
  lock_user.clear();
  lock_email.clear();
  holder_lock.clear();
  holder_lock_time = 0;
  checked_out = refresh_lock_state();
  status_code = RecordStatus::ready;
}

void UserFile::resolve_copies(FolderCopies* folder_copies) {
  const std::string::size_type backslash = path.rfind('\\');
  if (folder_copies == nullptr || backslash == std::string::npos) {
    copy_list = resolve_copy_list(*sites, path);
    return;
  }
  if (!folder_copies->resolved) {
    folder_copies->folders = resolve_copy_list(*sites, path.substr(0, backslash + 1));
    folder_copies->resolved = true;
  }
  const std::string_view name = std::string_view(path).substr(backslash + 1);
  copy_list.clear();
  copy_list.reserve(folder_copies->folders.size());
  for (const std::string& folder : folder_copies->folders) {
    std::string copy;
    copy.reserve(folder.size() + name.size());
    copy.append(folder).append(name);
    copy_list.push_back(std::move(copy));
  }
}

}  // namespace vornik
