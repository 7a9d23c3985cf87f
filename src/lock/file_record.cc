#include "lock/file_record.h"

#include <string_view>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "platform/file_system.h"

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

namespace {
// The copies and their group folders; in a walk, from the folder's copies resolved once.
void resolve_copies(const SiteConfig& sites, FileRecord& record, FolderCopies* folder_copies) {
  const std::string& path = record.path;
  const std::string::size_type backslash = path.rfind('\\');
  if (folder_copies == nullptr || backslash == std::string::npos) {
    record.copies = resolve_copy_list(sites, path, &record.groups);
    return;
  }
  if (!folder_copies->resolved) {
    folder_copies->folders =
        resolve_copy_list(sites, path.substr(0, backslash + 1), &folder_copies->groups);
    folder_copies->resolved = true;
  }
  record.groups = folder_copies->groups;
  const std::string_view name = std::string_view(path).substr(backslash + 1);
  record.copies.clear();
  record.copies.reserve(folder_copies->folders.size());
  for (const std::string& folder : folder_copies->folders) {
    std::string copy;
    copy.reserve(folder.size() + name.size());
    copy.append(folder).append(name);
    record.copies.push_back(std::move(copy));
  }
}
}  // namespace

bool lock_stands(RunContext& context, const std::string& path, const std::string& copy) {
  WalkLevel* level = context.level_of(path);
  return level != nullptr ? level->listings.has_lock(copy) : file_exists(lock_path_of(copy));
}

void read_holder(FileRecord& record, const std::string& lock_path) {
  record.holder_lock = lock_path;
  std::string text;
  platform::FileStatus status;
  const bool read =
      read_text_file(lock_path, text, &status, Settle::yes) == platform::WholeRead::read;
  record.holder_lock_time = status.found ? status.modified : 0;
  if (!read) return;  // held, by nobody we can name
  record.holder = parse_lock_text(text);
}

FileRecord read_record(RunContext& context, const SiteConfig& sites, std::string path) {
  FileRecord record;
  record.path = std::move(path);
  record.lower_path = to_lower(record.path);
  WalkLevel* level = context.level_of(record.path);
  // One status call tells both whether the path exists and whether it is a directory; a
  // walk's listing has told it already of a plain file.
  platform::FileStatus found;
  found.found = true;
  if (level == nullptr || level->plain_files.count(path_name(record.path)) == 0) {
    found = record.local_status = platform::file_system().stat(record.path);
  }
  if (!found.found) {
    record.status = RecordStatus::not_found;
    return record;
  }
  if (found.directory) {
    record.status = RecordStatus::directory;
    return record;
  }
  resolve_copies(sites, record, level != nullptr ? &level->copies : nullptr);
  // Each copy's group folder is asked once a run.
  record.reachable.assign(record.copies.size(), 1);
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    record.reachable[i] =
        context.group_folders.reachable_from(record.lower_path, record.groups[i]) ? 1 : 0;
  }
  // The first copy in list order that has a lock file names the holder. A copy that cannot
  // be reached is not asked.
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (record.reachable[i] == 0 || !lock_stands(context, record.path, record.copies[i])) {
      continue;
    }
    read_holder(record, lock_path_of(record.copies[i]));
    record.held = true;
    break;
  }
  return record;
}

}  // namespace vornik
