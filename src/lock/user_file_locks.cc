// The lock operations of the file's record: looking for, writing, reading and removing the
// lock files beside its copies, and checkout, claim and checkin.
#include <algorithm>
#include <cstdio>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "copy/replacement_file.h"
#include "lock/lock_file.h"
#include "lock/side_by_side.h"
#include "lock/user_file.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

namespace {
// A lock file's text, or false when it cannot be opened or read; with status given, the
// status of the lock file opened. On a share that refuses moves that never replace, a lock
// file is created under its own name first and written then: one found empty is read again
// while its writer may still write it.
bool read_lock_text(const std::string& path, std::string& text,
                    platform::FileStatus* status = nullptr) {
  return read_text_file(path, text, status, Settle::yes) == platform::WholeRead::read;
}

// Creates the lock file under its own name, only where nothing stands there yet (the first
// writer wins), then writes and flushes its text: for a share that refuses every move that
// never replaces. A lock file this run created and could not write is removed again.
Result create_lock_in_place(const std::string& lock_path, const std::string& bytes, bool& taken) {
  const platform::FileSystem& fs = platform::file_system();
  platform::File file = platform::create_new(lock_path, taken);
  if (!file) return Result::failed(fs.last_error());
  bool written = fs.write(file.get(), bytes.data(), bytes.size()) && fs.flush_to_disk(file.get());
  platform::SystemError error = written ? platform::SystemError{} : fs.last_error();
  if (!file.close() && written) {
    written = false;
    error = fs.last_error();
  }
  if (written) return Result::done();
  fs.remove(lock_path);
  return Result::failed(error);
}

// A lock file that could not be written or removed, where failures are to be told.
void report_unwritten(Failures* failures, const std::string& copy, Result why) {
  add_failure(failures, {Failure::Kind::lock_not_written, lock_path_of(copy), {}, {}, why.error()});
}

void report_unremoved(Failures* failures, const std::string& copy, platform::SystemError why) {
  add_failure(failures, {Failure::Kind::lock_not_removed, lock_path_of(copy), {}, {}, why});
}
}  // namespace

bool UserFile::lock_exists(const std::string& copy) { return file_exists(lock_path_of(copy)); }

// The content goes to a new file beside the lock file and is moved into place in one step, so
// that nobody reads a lock half-written and two runs at once never leave a mix of both.
Result UserFile::write_lock(const std::string& copy, bool* taken) const {
  const std::string bytes = file_bytes_of_text(own_lock_text());
  bool refused = false;
  {
    ReplacementFile lock(lock_path_of(copy));
    if (!lock.write(bytes)) return Result::failed(lock.error());
    Result moved = Result::done();
    if (taken == nullptr) {
      moved = lock.commit();
      // A share whose client deletes before it renames, and then fails the rename, leaves no
      // lock file there: the lock is created in its place. One that still stands stays.
      if (!moved) refused = !file_exists(lock_path_of(copy));
    } else {
      moved = lock.commit_as_new(*taken, &refused);
    }
    if (moved || !refused) return moved;
  }  // the temporary file is gone before the lock file is created in its place
  bool standing = false;
  const Result created = create_lock_in_place(lock_path_of(copy), bytes, standing);
  if (taken != nullptr) *taken = standing;
  return created;
}

Result UserFile::write_lock_at(std::size_t index, PublishedFolders& published, bool* taken) const {
  Result written = write_lock(record.copies[index], taken);
  // A missing folder below the group folder is made, and the write tried once more; where
  // none was made, the first failure says why.
  if (!written && (taken == nullptr || !*taken) && make_copy_folder(index, published)) {
    written = write_lock(record.copies[index], taken);
  }
  if (written) published.add_folder_of(record.copies[index]);
  return written;
}

std::string UserFile::own_lock_text() const {
  return lock_content(config->settings().user, config->settings().email);
}

bool UserFile::remove_lock(const std::string& copy) {
  return platform::file_system().remove(lock_path_of(copy));
}

std::vector<bool> UserFile::copies_locked() const {
  std::vector<bool> locked;
  locked.reserve(record.copies.size());
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    locked.push_back(copy_reachable(i) && lock_stands(record.copies[i]));
  }
  return locked;
}

std::int64_t UserFile::lock_taken() const {
  if (!record.held || record.holder_lock.empty()) return 0;
  if (record.holder_lock_time != 0) return record.holder_lock_time;
  // A lock file that could not be opened (a folder of that name) still has a time.
  const platform::FileStatus status = platform::file_system().stat(record.holder_lock);
  return status.found ? status.modified : 0;
}

std::size_t UserFile::locked_copies() const {
  const std::vector<bool> locked = copies_locked();
  return static_cast<std::size_t>(std::count(locked.begin(), locked.end(), true));
}

void UserFile::for_each_reachable(const std::function<void(std::size_t)>& each) const {
  side_by_side(
      context->pool(), record.copies.size(),
      [this](std::size_t i) { return copy_reachable(i) && far(i); },
      [this, &each](std::size_t i) {
        if (copy_reachable(i)) each(i);
      });
}

bool UserFile::checkout(Failures* failures) {
  PublishedFolders published;
  std::vector<Result> written(record.copies.size(), Result::done());
  for_each_reachable([&](std::size_t i) { written[i] = write_lock_at(i, published); });
  context->flush(published);
  bool all_written = true;
  const bool reached = each_reachable_copy(failures, [&](std::size_t i) {
    if (written[i]) return true;
    all_written = false;
    report_unwritten(failures, record.copies[i], written[i]);
    return true;
  });
  record.held = true;
  return all_written && reached;
}

bool UserFile::lock_missing() const {
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (copy_reachable(i) && !lock_stands(record.copies[i])) return true;
  }
  return false;
}

bool UserFile::complete_checkout(Failures* failures) {
  PublishedFolders published;
  const std::string user = config->settings().user;
  bool completed = true;
  const bool reached = each_reachable_copy(failures, [&](std::size_t i) {
    const std::string& copy = record.copies[i];
    bool taken = lock_stands(copy);
    if (!taken) {
      const Result written = write_lock_at(i, published, &taken);
      if (written) return true;
      if (!taken) {
        completed = false;
        report_unwritten(failures, copy, written);
        return true;
      }
    }
    // A lock stands there: this user's stays as it is; another user's took the copy while
    // this user's lock was missing there.
    std::string text;
    if (!read_lock_text(lock_path_of(copy), text)) return true;
    const LockHolder holder = parse_lock_text(text);
    if (holder.user == user) return true;
    completed = false;
    add_failure(failures, {Failure::Kind::also_checked_out, copy, holder.user, {}, {}});
    return true;
  });
  context->flush(published);
  return completed && reached;
}

std::size_t UserFile::deciding_copy() const {
  std::size_t first_reachable = record.copies.size();
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (!copy_reachable(i)) continue;
    if (first_reachable == record.copies.size()) first_reachable = i;
    // A group folder that is asked is one that does not hold the local file.
    if (GroupFolders::asked_from(record.lower_path, record.groups[i])) return i;
  }
  return first_reachable;
}

bool UserFile::claim(bool& lost, Failures* failures) {
  PublishedFolders published;
  lost = false;
  // What creating the lock came to at each copy: created, found standing (taken), and then
  // whether it was this user's own (written by another run of theirs: no loss).
  struct Claimed {
    Result written = Result::done();
    bool taken = false;
    bool own = false;
  };
  std::vector<Claimed> claimed(record.copies.size());
  const auto claim_at = [&](std::size_t i) {
    Claimed& at = claimed[i];
    at.written = write_lock_at(i, published, &at.taken);
    std::string standing;
    at.own = !at.written && at.taken && read_lock_text(lock_path_of(record.copies[i]), standing) &&
             standing == own_lock_text();
  };
  // The copy that decides between two runs at once is one that every user's list shares: the
  // first outside the local file's own group folder (a working folder may be private). It is
  // claimed alone; the others, once it is won, side by side.
  const std::size_t decides = deciding_copy();
  bool won = true;
  if (decides < record.copies.size()) {
    claim_at(decides);
    won = claimed[decides].written || claimed[decides].own || !claimed[decides].taken;
  }
  if (won) {
    // With them, the status of each remote copy, for the newer-copy test that follows: the
    // same round trip.
    const std::size_t count = record.copies.size();
    std::vector<platform::FileStatus> statuses(count);
    side_by_side(
        context->pool(), 2 * count,
        [&](std::size_t k) { return copy_reachable(k % count) && far(k % count); },
        [&](std::size_t k) {
          const std::size_t i = k % count;
          if (!copy_reachable(i)) return;
          if (k < count) {
            if (i != decides) claim_at(i);
          } else {
            statuses[i] = remote_copy_status(record, i);
          }
        });
    statuses_ahead = std::move(statuses);
  }

  // What happened, in list order, as a run that went copy by copy would tell it: up to the
  // copy that another run's lock took.
  std::vector<std::size_t> created;
  bool all_written = true;
  std::size_t lost_at = record.copies.size();
  const bool reached = each_reachable_copy(failures, [&](std::size_t i) {
    if (!won && i != decides) return true;  // not tried: the deciding copy is told first
    const Claimed& at = claimed[i];
    if (at.written || at.own) return true;
    if (at.taken) {
      lost = true;
      lost_at = i;
      return false;
    }
    all_written = false;
    report_unwritten(failures, record.copies[i], at.written);
    return true;
  });
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (copy_reachable(i) && claimed[i].written && (won || i == decides)) created.push_back(i);
  }
  record.held = true;
  if (!lost) {
    context->flush(published);
    return all_written && reached;
  }

  // Backing off: another run holds the file, and none of this run's locks may stay.
  read_holder(record, lock_path_of(record.copies[lost_at]));
  bool all_removed = true;
  for (const std::size_t i : created) {
    if (remove_lock(record.copies[i])) continue;
    all_removed = false;
    report_unremoved(failures, record.copies[i], platform::file_system().last_error());
  }
  context->flush(published);
  return all_removed;
}

bool UserFile::remove_standing_lock(const std::string& copy, Failures* failures,
                                    PublishedFolders& published) {
  const platform::FileSystem& fs = platform::file_system();
  const platform::Removal removal = fs.remove_if_present(lock_path_of(copy));
  if (removal == platform::Removal::removed) published.add_folder_of(copy);
  if (removal != platform::Removal::failed) return true;
  const platform::SystemError why = fs.last_error();
  // A removal that failed where nothing stands (an unreachable mirror) removed nothing.
  if (!lock_exists(copy)) return true;
  report_unremoved(failures, copy, why);
  return false;
}

bool UserFile::checkin(Failures* failures) {
  LockListings* const lock_listings = walk_listings();
  PublishedFolders published;
  // A walk knows from its listings where locks stand; otherwise the removal itself tells.
  std::vector<char> wanted(record.copies.size(), 1);
  if (lock_listings != nullptr) {
    for (std::size_t i = 0; i < record.copies.size(); ++i) {
      wanted[i] = lock_listings->has_lock(record.copies[i]) ? 1 : 0;
    }
  }
  // Each copy's removal and its failure, side by side; told in list order.
  std::vector<Failures> removal_failures(record.copies.size());
  std::vector<char> removed(record.copies.size(), 1);
  for_each_reachable([&](std::size_t i) {
    if (wanted[i] == 0) return;
    removed[i] = remove_standing_lock(record.copies[i], &removal_failures[i], published) ? 1 : 0;
  });
  context->flush(published);
  bool all_removed = true;
  const bool reached = each_reachable_copy(failures, [&](std::size_t i) {
    if (wanted[i] == 0) return true;
    if (failures != nullptr) {
      failures->insert(failures->end(), removal_failures[i].begin(), removal_failures[i].end());
    }
    if (removed[i] == 0) {
      all_removed = false;
      return true;
    }
    if (lock_listings != nullptr) lock_listings->forget_lock(record.copies[i]);
    return true;
  });
  record.held = false;
  return all_removed && reached;
}

std::vector<std::string> UserFile::release_plan() {
  LockListings* const lock_listings = walk_listings();
  std::vector<std::string> copies;
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    const std::string& copy = record.copies[i];
    if (!copy_reachable(i)) continue;
    if (lock_listings != nullptr) {
      if (!lock_listings->has_lock(copy)) continue;
      lock_listings->forget_lock(copy);
    }
    copies.push_back(copy);
  }
  record.held = false;
  return copies;
}

bool UserFile::remove_locks(const std::vector<std::string>& copies, Failures* failures,
                            PublishedFolders& published) {
  bool all_removed = true;
  for (const std::string& copy : copies) {
    all_removed = remove_standing_lock(copy, failures, published) && all_removed;
  }
  return all_removed;
}

}  // namespace vornik
