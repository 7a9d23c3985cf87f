#include "lock/user_file.h"

#include <algorithm>
#include <string_view>

#include "config/text.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

std::vector<std::string> resolve_copy_list(const SiteConfig& sites, const std::string& path,
                                           std::vector<std::string>* groups) {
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
      if (groups != nullptr) groups->push_back(member);
    }
    if (p == 0) break;
    p = lower_path.rfind('\\', p - 1);
  }
  if (!matched) {
    copies.push_back(path);
    if (groups != nullptr) groups->emplace_back();
  }
  return copies;
}

UserFile::UserFile(const Config& config, const SiteConfig& sites, std::string path)
    : path(std::move(path)),
      config(&config),
      sites(&sites),
      own_context(std::make_unique<RunContext>()),
      context(own_context.get()) {
  build();
}

UserFile::UserFile(RunContext& context, const Config& config, const SiteConfig& sites,
                   std::string path)
    : path(std::move(path)), config(&config), sites(&sites), context(&context) {
  build();
}

LockListings* UserFile::walk_listings() const {
  WalkLevel* level = context->level_of(path);
  return level != nullptr ? &level->listings : nullptr;
}

void UserFile::build() {
  lower_path = to_lower(this->path);
  WalkLevel* level = context->level_of(path);
  // One status call tells both whether the path exists and whether it is a directory; a
  // walk's listing has told it already of a plain file.
  platform::FileStatus found;
  found.found = true;
  if (level == nullptr || level->plain_files.count(path_name(path)) == 0) {
    found = local_status = platform::file_system().stat(this->path);
  }
  if (!found.found) {
    status_code = RecordStatus::not_found;
    return;
  }
  if (found.directory) {
    status_code = RecordStatus::directory;
    return;
  }
  resolve_copies(level != nullptr ? &level->copies : nullptr);
  find_reachable();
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
    copy_list = resolve_copy_list(*sites, path, &copy_groups);
    return;
  }
  if (!folder_copies->resolved) {
    folder_copies->folders =
        resolve_copy_list(*sites, path.substr(0, backslash + 1), &folder_copies->groups);
    folder_copies->resolved = true;
  }
  copy_groups = folder_copies->groups;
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

void UserFile::find_reachable() {
  reachable.assign(copy_list.size(), 1);
  for (std::size_t i = 0; i < copy_list.size(); ++i) {
    reachable[i] = context->group_folders.reachable_from(lower_path, copy_groups[i]) ? 1 : 0;
  }
}

bool UserFile::make_copy_folder(std::size_t index, PublishedFolders& published) const {
  const std::string& group = copy_groups[index];
  const std::string_view folder = path_folder(copy_list[index]);
  // The entry is its group folder followed by the rest of the path: only the levels of that
  // rest are made.
  if (group.empty() || folder.size() <= group.size() ||
      folder.compare(0, group.size(), group) != 0 || folder[group.size()] != '\\') {
    return false;
  }
  if (platform::file_system().stat(std::string(folder)).found)
    return false;  // something else failed
  for (std::size_t level = folder.find('\\', group.size() + 1);;
       level = folder.find('\\', level + 1)) {
    const std::string made(folder.substr(0, level));
    // A level that stands already (another run made it, or it was there) is no failure.
    if (platform::file_system().make_folder(made)) {
      published.add_folder_of(made);
    } else if (!platform::file_system().stat(made).directory) {
      return false;
    }
    if (level == std::string_view::npos) return true;
  }
}

std::size_t UserFile::reachable_copies() const {
  return static_cast<std::size_t>(std::count(reachable.begin(), reachable.end(), 1));
}

void UserFile::report_unreachable_copy(std::size_t index, Failures* failures) {
  context->group_folders.report(copy_groups[index], failures);
}

bool UserFile::each_reachable_copy(Failures* failures,
                                   const std::function<bool(std::size_t)>& each) {
  bool all_reached = true;
  for (std::size_t i = 0; i < copy_list.size(); ++i) {
    if (copy_reachable(i)) {
      if (!each(i)) break;
      continue;
    }
    all_reached = false;
    report_unreachable_copy(i, failures);
  }
  return all_reached;
}

bool UserFile::report_unreachable(Failures* failures) {
  return !each_reachable_copy(failures, [](std::size_t) { return true; });
}

}  // namespace vornik
