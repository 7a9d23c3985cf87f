// get and put: moving content between the local file and its other copies.
#include <algorithm>
#include <functional>
#include <mutex>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "lock/user_file.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

namespace {
// Copies, and adds a copy that could not be made to `failures`. make_folder, when given, is
// asked after a failure that kept nothing whether it made the destination's missing folder:
// then the copy is tried once more.
bool copy_or_report(const std::string& source, const std::string& destination, Failures* failures,
                    const platform::FileStatus* destination_status, const CopyProgress& progress,
                    const std::function<bool()>& make_folder = nullptr) {
  std::string kept_as;
  Result copied = copy_file(source, destination, progress, destination_status, &kept_as);
  if (copied) return true;
  if (kept_as.empty() && make_folder && make_folder()) {
    copied = copy_file(source, destination, progress, nullptr, &kept_as);
    if (copied) return true;
  }
  add_failure(failures, {Failure::Kind::copy_failed, source, destination, kept_as, copied.error()});
  return false;
}

// The progress of the copies a put makes side by side, as one: the bytes written to all of
// them together against their total.
class PutProgress {
 public:
  // copies: the size of the copy list; targets: the entries copied to, each `size` bytes.
  PutProgress(const CopyProgress& progress, std::size_t copies,
              const std::vector<std::size_t>& targets, std::int64_t size)
      : progress(progress), done(copies, 0), totals(copies, 0) {
    for (const std::size_t i : targets) totals[i] = size;
  }

  CopyProgress of_copy(std::size_t index) {
    if (!progress) return {};
    return [this, index](std::int64_t copied, std::int64_t total) {
      const std::lock_guard<std::mutex> lock(mutex);
      done[index] = copied;
      totals[index] = total;
      std::int64_t all_done = 0;
      std::int64_t all_total = 0;
      for (std::size_t i = 0; i < done.size(); ++i) {
        all_done += done[i];
        all_total += totals[i];
      }
      progress(all_done, all_total);
    };
  }

 private:
  std::mutex mutex;
  const CopyProgress& progress;
  std::vector<std::int64_t> done;
  std::vector<std::int64_t> totals;
};

// At most this many copies of a put run at once: one a mirror, each over its own link.
constexpr std::size_t most_copies_at_once = 4;
}  // namespace

// An entry that names the local file itself, in whatever letter case.
bool UserFile::is_local_entry(const std::string& copy) const {
  return to_lower(copy) == record.lower_path;
}

const std::string& UserFile::local_file() const {
  return platform::paths_ignore_case() ? record.lower_path : record.path;
}

std::vector<platform::FileStatus> UserFile::remote_statuses() const {
  if (statuses_ahead) {
    std::vector<platform::FileStatus> taken = std::move(*statuses_ahead);
    statuses_ahead.reset();
    return taken;
  }
  std::vector<platform::FileStatus> statuses(record.copies.size());
  for_each_reachable([&](std::size_t i) { statuses[i] = remote_copy_status(record, i); });
  return statuses;
}

const std::string* UserFile::newest_remote_copy(std::int64_t newer_than,
                                                platform::FileStatus& status,
                                                bool* remote_reachable) const {
  const std::string* best = nullptr;
  const std::vector<platform::FileStatus> statuses = remote_statuses();
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    const std::string& copy = record.copies[i];
    if (is_local_entry(copy) || !copy_reachable(i)) continue;
    if (remote_reachable != nullptr) *remote_reachable = true;
    const platform::FileStatus& found = statuses[i];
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
      record.local_status.found ? record.local_status : platform::file_system().stat(local_file());
  platform::FileStatus status;
  const std::string* newest = newest_remote_copy(local.modified, status, nullptr);
  if (newest == nullptr || status.directory || same_content(*newest, status, local_file(), local)) {
    return {};
  }
  return *newest;
}

std::string UserFile::copy_without_changes() const {
  const platform::FileStatus local =
      record.local_status.found ? record.local_status : platform::file_system().stat(local_file());
  platform::FileStatus status;
  const std::string* newest = newest_remote_copy(0, status, nullptr);
  if (newest == nullptr || status.directory || local.modified <= status.modified ||
      same_content(*newest, status, local_file(), local)) {
    return {};
  }
  return *newest;
}

CopyOutcome UserFile::get(Force force_times, Failures* failures, const CopyProgress& progress) {
  const bool force = force_times == Force::yes;
  // The local file again, after the question: its time, and who it is for the copy.
  const platform::FileStatus local = platform::file_system().stat(local_file());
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
    // With force the user asked for a remote copy whatever its time, and there is none: said
    // unless the folders that could not be reached say why.
    if (remote_reachable || !unreachable) {
      add_failure(failures, {Failure::Kind::no_remote_copy, record.path, {}, {}, {}});
    }
    return CopyOutcome::failed;
  }
  const bool unreachable = report_unreachable(failures);
  const bool copied = copy_or_report(*best, record.path, failures, &local, progress);
  if (copied) {
    PublishedFolders published;
    published.add_folder_of(record.path);
    context->flush(published);
  }
  return copied && !unreachable ? CopyOutcome::done : CopyOutcome::failed;
}

CopyOutcome UserFile::put(Force force_times, Failures* failures, const CopyProgress& progress) {
  const bool force = force_times == Force::yes;
  const std::string& source = local_file();
  // What the scan learns of each copy also tells the copy who it is: one call for each.
  std::vector<platform::FileStatus> scanned(record.copies.size());
  // The local file as the scan found it (or as the record's construction did): its size is
  // what the progress line counts to.
  platform::FileStatus local = record.local_status;
  if (!force) {
    // The whole scan comes before the first copy: every copy is written, or none.
    local = platform::file_system().stat(source);
    const std::int64_t local_time = local.found ? local.modified : 0;
    scanned = remote_statuses();
    for (std::size_t i = 0; i < record.copies.size(); ++i) {
      if (is_local_entry(record.copies[i]) || !copy_reachable(i)) continue;
      // A newer copy is somebody's newer work unless it holds exactly the local bytes.
      if (scanned[i].modified > local_time && !same_content(record.copies[i], source)) {
        return CopyOutcome::refused_newer;
      }
    }
  }
  // The copies run side by side; each copy's failures, and an unreachable folder where its
  // copy stands, come out afterwards in the order of the copy list.
  std::vector<std::size_t> targets;
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (copy_reachable(i) && !is_local_entry(record.copies[i])) targets.push_back(i);
  }
  std::vector<Failures> copy_failures(record.copies.size());
  std::vector<char> copied(record.copies.size(), 1);
  PublishedFolders published;
  {
    PutProgress all(progress, record.copies.size(), targets, local.found ? local.size : 0);
    const auto copy_to = [&](std::size_t i) {
      const platform::FileStatus* known = force ? nullptr : &scanned[i];
      copied[i] = copy_or_report(source, record.copies[i], &copy_failures[i], known, all.of_copy(i),
                                 [this, i, &published] { return make_copy_folder(i, published); })
                      ? 1
                      : 0;
      if (copied[i] != 0) published.add_folder_of(record.copies[i]);
    };
    // On the run's workers, in as many lanes as copies run at once, each lane its share of
    // the copies one after another.
    const std::size_t lanes = std::min(targets.size(), most_copies_at_once);
    std::vector<TaskPool::Job> jobs;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
      jobs.push_back(context->pool().submit([&, lane] {
        for (std::size_t k = lane; k < targets.size(); k += lanes) copy_to(targets[k]);
      }));
    }
    for (const TaskPool::Job& job : jobs) TaskPool::finish(job);
  }
  context->flush(published);
  bool all_copied = true;
  const bool reached = each_reachable_copy(failures, [&](std::size_t i) {
    if (failures != nullptr) {
      failures->insert(failures->end(), copy_failures[i].begin(), copy_failures[i].end());
    }
    all_copied = copied[i] != 0 && all_copied;
    return true;
  });
  return all_copied && reached ? CopyOutcome::done : CopyOutcome::failed;
}

}  // namespace vornik
