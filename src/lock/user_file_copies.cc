// get and put: moving content between the local file and its other copies.
#include <iostream>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "copy/progress_line.h"
#include "lock/user_file.h"
#include "platform/filesystem.h"
#include "platform/system.h"

namespace vornik {

namespace {
bool copy_or_report(const std::string& source, const std::string& destination,
                    std::ostream* failures, const platform::FileStatus* destination_status) {
  bool copied = false;
  std::string kept_as;
  {
    // A long copy shows how far it has come, on a console only, and is gone when it ends. It
    // is drawn from the start of the line, so only where the answer typed at the console has
    // ended the question's line: with answers from a pipe the question still stands there.
    ProgressLine line(std::cerr, destination,
                      platform::error_output_is_console() && platform::input_is_console());
    copied = copy_file(
        source, destination,
        [&line](std::int64_t done, std::int64_t total) { line.update(done, total); },
        destination_status, &kept_as);
  }
  if (copied) return true;
  if (failures != nullptr) {
    *failures << "Could not copy '" << source << "' to '" << destination << "'";
    if (!kept_as.empty()) *failures << "; the new copy is kept as '" << kept_as << "'";
    *failures << "." << std::endl;
  }
  return false;
}
}  // namespace

// An entry that names the local file itself, in whatever letter case.
bool UserFile::is_local_entry(const std::string& copy) const {
  return to_lower(copy) == lower_path;
}

// The local file as the file system reaches it: on Windows the lower-cased path names the same
// file, on a host that tells letter case apart only the path as typed does.
const std::string& UserFile::local_file() const {
  return platform::paths_ignore_case() ? lower_path : path;
}

const std::string* UserFile::newest_remote_copy(std::int64_t newer_than,
                                                platform::FileStatus& status,
                                                bool* remote_reachable) const {
  const std::string* best = nullptr;
  for (std::size_t i = 0; i < copy_list.size(); ++i) {
    const std::string& copy = copy_list[i];
    if (is_local_entry(copy) || !copy_reachable(i)) continue;
    if (remote_reachable != nullptr) *remote_reachable = true;
    const platform::FileStatus found = platform::stat_path(copy);
    // Of equal times the first in list order stays.
    if (found.modified > (best != nullptr ? status.modified : newer_than)) {
      status = found;
      best = &copy;
    }
  }
  return best;
}

std::string UserFile::newer_copy() const {
  const platform::FileStatus local =
      local_status.found ? local_status : platform::stat_path(local_file());
  platform::FileStatus status;
  const std::string* newest = newest_remote_copy(local.modified, status, nullptr);
  if (newest == nullptr || status.directory || same_content(*newest, status, local_file(), local)) {
    return {};
  }
  return *newest;
}

CopyOutcome UserFile::get(Force force_times, std::ostream* failures) {
  const bool force = force_times == Force::yes;
  // The local file again, after the question: its time, and who it is for the copy.
  const platform::FileStatus local = platform::stat_path(local_file());
  platform::FileStatus status;
  bool remote_reachable = false;
  const std::string* best =
      newest_remote_copy(force ? 0 : local.modified, status, &remote_reachable);
  if (best == nullptr) {
    // Without force this only means the local file is the newest of the copies that could be
    // reached; with none reachable, there is nothing to ask about.
    if (!force && remote_reachable) return CopyOutcome::refused_newer;
    const bool unreachable = report_unreachable(failures);
    if (!force && unreachable) return CopyOutcome::failed;
    if (!force) return CopyOutcome::refused_newer;
    // With force the user asked for a remote copy whatever its time, and there is none.
    if (failures != nullptr && remote_reachable) {
      *failures << "Could not find a remote copy of '" << path << "'." << std::endl;
    }
    return CopyOutcome::failed;
  }
  const bool unreachable = report_unreachable(failures);
  const bool copied = copy_or_report(*best, path, failures, &local);
  return copied && !unreachable ? CopyOutcome::done : CopyOutcome::failed;
}

CopyOutcome UserFile::put(Force force_times, std::ostream* failures) {
  const bool force = force_times == Force::yes;
  const std::string& source = local_file();
  // What the scan learns of each copy also tells the copy who it is: one call for each.
  std::vector<platform::FileStatus> scanned(copy_list.size());
  if (!force) {
    // The whole scan comes before the first copy: every copy is written, or none.
    const std::int64_t local_time = modification_time(source);
    for (std::size_t i = 0; i < copy_list.size(); ++i) {
      if (is_local_entry(copy_list[i]) || !copy_reachable(i)) continue;
      scanned[i] = platform::stat_path(copy_list[i]);
      // A newer copy is somebody's newer work unless it holds exactly the local bytes.
      if (scanned[i].modified > local_time && !same_content(copy_list[i], source)) {
        return CopyOutcome::refused_newer;
      }
    }
  }
  bool all_copied = true;
  const bool reached = each_reachable_copy(failures, [&](std::size_t i) {
    if (is_local_entry(copy_list[i])) return true;
    all_copied =
        copy_or_report(source, copy_list[i], failures, force ? nullptr : &scanned[i]) && all_copied;
    return true;
  });
  return all_copied && reached ? CopyOutcome::done : CopyOutcome::failed;
}

}  // namespace vornik
