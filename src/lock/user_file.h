// The one file a command works on: its record (lock/file_record.h, what is known of it, read
// by read_record) and the operations on it.
//
// Where the members live: construction in lock/user_file.cc; the lock
// operations (checkout, claim, checkin, the holder) in lock/user_file_locks.cc; get and put
// in lock/user_file_copies.cc; the owner files of office programs in lock/user_file_owners.cc.
#ifndef VORNIK_LOCK_USER_FILE_H
#define VORNIK_LOCK_USER_FILE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/site_config.h"
#include "copy/file_helpers.h"
#include "copy/published_folders.h"
#include "lock/failures.h"
#include "lock/file_record.h"
#include "lock/group_folders.h"
#include "lock/lock_listings.h"
#include "lock/run_context.h"
#include "office/owner_files.h"
#include "platform/filesystem.h"

namespace vornik {

// Whether get or put goes against the modification times: not without a question (their
// check refuses first), with force after the user said yes to it.
enum class Force { no, yes };

// What get or put came to.
enum class CopyOutcome {
  done,           // every copy it meant to make was made
  refused_newer,  // not forced, it found the file it would overwrite newer and copied nothing
  failed,         // a copy could not be made, or a forced get found no remote copy (named)
};

class UserFile {
 public:
  // Builds the record within the run's context; never throws and prints nothing. The outcome
  // is in status(). The record keeps references to the context, the configuration and the
  // site table, which must outlive it. Where a walk of the context has just listed the path's
  // folder, the record takes what the listing said for what status calls of the path, of its
  // lock files and of its owner files would say.
  UserFile(RunContext& context, const Config& config, const SiteConfig& sites, std::string path,
           ReadAhead ahead = ReadAhead::locks);
  // The same, within a context of its own (a run of one record).
  UserFile(const Config& config, const SiteConfig& sites, std::string path);
  UserFile(UserFile&&) = default;
  UserFile& operator=(UserFile&&) = default;
  UserFile(const UserFile&) = delete;
  UserFile& operator=(const UserFile&) = delete;
  ~UserFile() = default;

  RecordStatus status() const { return record.status; }
  // The local file as the file system reaches it: on Windows the lower-cased path names the
  // same file, on a host that tells letter case apart only the path as typed does.
  const std::string& local_file() const;
  bool is_checked_out() const { return record.held; }
  std::string owner_name() const { return record.holder.user; }
  std::string owner_email() const { return record.holder.email; }
  std::vector<std::string> copies() const { return record.copies; }
  // Whether a line of the site file holds a folder of the path: then the copies hold the
  // members of its group (two at least, as every group line has an "="); otherwise only the
  // path itself, which nothing mirrors.
  bool in_mirror_group() const { return record.copies.size() > 1; }
  // Whether the entry of copies() lies under a group folder that can be reached. Nothing
  // under one that cannot is asked, read or written, and it counts as no copy at all. The
  // local file's own group folder is never asked: the file is there.
  bool copy_reachable(std::size_t index) const { return record.reachable[index] != 0; }
  // How many entries of copies() can be reached; whether all of them can.
  std::size_t reachable_copies() const;
  bool every_copy_reachable() const { return reachable_copies() == record.copies.size(); }
  // Adds each unreachable group folder not named yet in this run (or walk) to `failures`;
  // true when some group folder cannot be reached.
  bool report_unreachable(Failures* failures);
  // How many reachable entries of copies() have a lock file beside them now.
  std::size_t locked_copies() const;
  // For each entry of copies(), whether a lock file stands beside it now (false for one that
  // cannot be reached).
  std::vector<bool> copies_locked() const;
  // When the lock was taken: the modification time of the lock file the holder was read
  // from, in seconds since 1970 UTC, as that read found it; 0 when the file is not held or
  // that lock file is gone. Only a lock file that could not be opened is asked about again.
  std::int64_t lock_taken() const;

  // The owner files that office programs left beside the copies that can be reached, in
  // copy-list order (lock/user_file_owners.cc): who has the file open. A walk's record takes
  // which stand from the folder listings; otherwise each name a program would use is tried.
  // Only reads.
  std::vector<OwnerFile> owner_files() const;

  // Lock operations (lock/user_file_locks.cc).

  // Writes this user's lock file beside every copy. Each lock file that cannot be written is
  // added to `failures`, when given. True when every lock file was written.
  bool checkout(Failures* failures = nullptr);
  // Takes the lock of a file found free: creates this user's lock file beside every copy, in
  // list order, never replacing one that appeared meanwhile. One that appeared with this
  // user's own text counts as written. One with another text means another run took the
  // file at this moment: the run has lost, sets `lost`, removes the lock files it created
  // (only those) and reads the holder from the one that appeared, so that the record stands
  // as if the file had been found held. Each lock file that cannot be written, or created
  // and then not removed, goes to `failures`; true when there was none.
  bool claim(bool& lost, Failures* failures = nullptr);
  // Removes every copy's lock file, whoever wrote it. Each one that cannot be removed is
  // added to `failures`, when given. True when none is left.
  bool checkin(Failures* failures = nullptr);

  // checkin in two steps, for a walk that removes lock files while it goes on: the copies
  // whose lock files checkin would remove (those that can be reached; in a walk, those its
  // listings show a lock beside), in list order, the record then standing as released; and
  // the removal, which touches nothing but the file system (it may run on another thread),
  // noting the folders it removed from in `published` for the walk to flush once at its end.
  // A group folder that cannot be reached is not named here (the walk names it first).
  std::vector<std::string> release_plan();
  static bool remove_locks(const std::vector<std::string>& copies, Failures* failures,
                           PublishedFolders& published);

  // Writes this user's lock file beside every reachable copy that has none, never replacing
  // one that stands (a checkout that found the file held by this user completes a lock that
  // a share that was away left partial). A lock of another user found at a copy is named
  // in `failures` (also checked out), as is each lock file that cannot be
  // written. True when there was neither.
  bool complete_checkout(Failures* failures = nullptr);
  // Whether some reachable copy has no lock file beside it now.
  bool lock_missing() const;

  // Copies between the local file and the others (lock/user_file_copies.cc).

  // The remote copy get would take without force (the newest that can be reached, strictly
  // newer than the local file, the first in list order of equals), when it holds other bytes
  // than the local file; empty text otherwise.
  std::string newer_copy() const;

  // The newest remote copy that can be reached (the first in list order of equals), when the
  // local file is newer than it and holds other bytes: changes not put there yet, which a
  // checkin would let the next holder overwrite. Empty text otherwise, and where no remote
  // copy exists yet.
  std::string copy_without_changes() const;

  // Copies the newest other copy over the local file: without force only one strictly newer
  // than the local file (refused_newer when there is none), with force the newest that
  // exists (failed, and added to `failures`, when there is none). A copy that cannot be made
  // goes to `failures`.
  // progress, when given, is told the bytes copied so far and the total.
  CopyOutcome get(Force force, Failures* failures = nullptr, const CopyProgress& progress = {});
  // Copies the local file over every other copy. Without force nothing is copied, and the
  // outcome is refused_newer, when some copy is newer than the local file and holds other
  // bytes. Each copy that cannot be made goes to `failures`; the others are still made.
  // progress, when given, is told the bytes written to all copies together and their total
  // (from the threads that copy, one call at a time).
  CopyOutcome put(Force force, Failures* failures = nullptr, const CopyProgress& progress = {});

 private:
  // The listings of the walk that lists the record's folder now, or nullptr.
  LockListings* walk_listings() const;
  // The newest remote copy that can be reached and is strictly newer than newer_than (the
  // first in list order of equals), its status in `status`; nullptr when there is none.
  // remote_reachable, when given, tells whether any remote copy could be reached.
  const std::string* newest_remote_copy(std::int64_t newer_than, platform::FileStatus& status,
                                        bool* remote_reachable) const;
  // Names the unreachable group folder of the entry, where a line about that copy would stand.
  void report_unreachable_copy(std::size_t index, Failures* failures);
  // The status of each reachable remote copy (side by side where they go far); an empty
  // status for the others.
  std::vector<platform::FileStatus> remote_statuses() const;
  // Whether the calls to the entry go far (its group folder is on a share).
  bool far(std::size_t index) const { return copy_is_far(*context, record, index); }
  // Calls each(index) for every reachable entry: side by side where they go far.
  void for_each_reachable(const std::function<void(std::size_t)>& each) const;
  // The copy whose lock decides between two runs that take the file at once: the first
  // reachable one outside the local file's own group folder (which may be a private working
  // folder), or the first reachable one where there is none.
  std::size_t deciding_copy() const;
  // Calls each(index) for the entries of record.copies in order, until it returns false; an
  // entry that cannot be reached goes to `failures` instead. True when every entry
  // visited could be reached.
  bool each_reachable_copy(Failures* failures, const std::function<bool(std::size_t)>& each);
  // After a lock write or copy failed at the entry: when the entry's folder is missing under
  // its group folder, which stands (a new folder not made at the mirrors yet), makes the
  // folders below the group folder, level by level, and gives true, so that the write can be
  // tried again. Never makes the group folder itself or anything above it. The folders it
  // made in go to `published`.
  bool make_copy_folder(std::size_t index, PublishedFolders& published) const;
  // write_lock at the entry, tried once more after make_copy_folder where that made its
  // folder; the lock's folder goes to `published` when it was written.
  Result write_lock_at(std::size_t index, PublishedFolders& published, bool* taken = nullptr) const;
  static bool lock_exists(const std::string& copy);
  bool lock_stands(const std::string& copy) const {
    return vornik::lock_stands(*context, record.path, copy);
  }
  // Replaces what stands at the copy's lock file; with `taken` given, only creates it, and
  // sets taken when something stood there.
  Result write_lock(const std::string& copy, bool* taken = nullptr) const;
  std::string own_lock_text() const;
  static bool remove_lock(const std::string& copy);
  // Removes the copy's lock file where one stands; one that cannot be removed is named.
  static bool remove_standing_lock(const std::string& copy, Failures* failures,
                                   PublishedFolders& published);
  bool is_local_entry(const std::string& copy) const;

  FileRecord record;
  // The remote copies' statuses, read with the locks (ReadAhead::statuses) or beside the last
  // lock writes of a claim, for the test that follows; used once.
  mutable std::optional<std::vector<platform::FileStatus>> statuses_ahead;
  const Config* config;
  const SiteConfig* sites;
  // The run's context: the record's own for a run of one record.
  std::unique_ptr<RunContext> own_context;
  RunContext* context;
};

}  // namespace vornik

#endif  // VORNIK_LOCK_USER_FILE_H
