/*
 * Builds a UserFile's record, either within a run context of its own or within a walk's, and keeps
 * the helpers that go over its copies. These find the walk level's listings for the record's
 * folder, and remake a copy's missing folders below its group folder. They also count the
 * reachable copies and name the unreachable group folders through the run's GroupFolders.
 */
#include "lock/user_file.h"

#include <algorithm>
#include <string_view>

#include "config/text.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

UserFile::UserFile(const Config& config, const SiteConfig& sites, std::string path)
    : config(&config),
      sites(&sites),
      own_context(std::make_unique<RunContext>()),
      context(own_context.get()) {
  // Assigned here, not in the initializer list: record is declared before context, so it would be
  // built before context points anywhere.
  record = read_record(*context, sites, std::move(path));
}

// statuses_ahead is initialized after record, as declared, so it moves out the statuses the read
// just put there.
UserFile::UserFile(RunContext& context, const Config& config, const SiteConfig& sites,
                   std::string path, ReadAhead ahead)
    : record(read_record(context, sites, std::move(path), ahead)),
      statuses_ahead(std::move(record.statuses)),
      config(&config),
      sites(&sites),
      context(&context) {}

LockListings* UserFile::walk_listings() const {
  WalkLevel* level = context->level_of(record.path);
  return level != nullptr ? &level->listings : nullptr;
}

bool UserFile::make_copy_folder(std::size_t index, PublishedFolders& published) const {
  const std::string& group = record.groups[index];
  const std::string_view folder = path_folder(record.copies[index]);
  // The entry is its group folder followed by the rest of the path: only the levels of that
  // rest are made.
  if (group.empty() || !lies_under(folder, group)) return false;
  if (platform::file_system().stat(std::string(folder)).found)
    return false;  // something else failed
  // For group "m:\m1" and folder "m:\m1\a\b", the search starts past the group's own backslash and
  // makes "m:\m1\a", then "m:\m1\a\b".
  for (std::size_t level = folder.find('\\', group.size() + 1);;
       level = folder.find('\\', level + 1)) {
    const std::string made(folder.substr(0, level));
    // A level that stands already (another run made it, or it was there) is no failure.
    if (platform::file_system().make_folder(made)) {
      published.add_folder_of(made);
    } else if (!platform::file_system().stat(made).directory) {
      return false;
    }
    // npos means the whole folder was just made.
    if (level == std::string_view::npos) return true;
  }
}

std::size_t UserFile::reachable_copies() const {
  return static_cast<std::size_t>(std::count(record.reachable.begin(), record.reachable.end(), 1));
}

void UserFile::report_unreachable_copy(std::size_t index, Failures* failures) {
  context->group_folders.report(record.groups[index], failures);
}

bool UserFile::each_reachable_copy(Failures* failures,
                                   const std::function<bool(std::size_t)>& each) {
  bool all_reached = true;
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (copy_reachable(i)) {
      // A false from each stops the visit, so later unreachable entries are neither reported nor
      // counted.
      if (!each(i)) break;
      continue;
    }
    all_reached = false;
    report_unreachable_copy(i, failures);
  }
  return all_reached;
}

bool UserFile::report_unreachable(Failures* failures) {
  // The callback never stops the loop, so every entry is visited and reported.
  return !each_reachable_copy(failures, [](std::size_t) { return true; });
}

}  // namespace vornik
