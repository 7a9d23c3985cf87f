// What is known of the one file a command works on, as data: its path, every copy of it that
// the site table knows (the local one included), which can be reached, and who holds its
// lock. read_record builds it from the run's context and the site table; the operations on
// it are UserFile's.
#ifndef VORNIK_LOCK_FILE_RECORD_H
#define VORNIK_LOCK_FILE_RECORD_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/site_config.h"
#include "lock/lock_file.h"
#include "lock/run_context.h"
#include "office/owner_files.h"
#include "platform/filesystem.h"

namespace vornik {

// Whether the record's path names a file that commands can work on.
enum class RecordStatus : std::int16_t {
  ready = 0,
  not_found = 1,
  directory = 2,
};

struct FileRecord {
  RecordStatus status = RecordStatus::ready;
  std::string path;                   // as the caller passed it
  std::string lower_path;             // the same, lower-cased
  std::vector<std::string> copies;    // every copy, the local one included
  std::vector<std::string> groups;    // the group folder of each copy; empty: none
  std::vector<char> reachable;        // whether each copy's group folder can be reached
  platform::FileStatus local_status;  // the path's status as the record found it
  bool held = false;                  // a lock file stands beside some reachable copy
  LockHolder holder;                  // read from the first of them
  std::string holder_lock;            // the lock file the holder was read from
  std::int64_t holder_lock_time = 0;  // its modification time when it was read; 0: unknown
  bool owners_read = false;           // owners holds who has the file open, read with the locks
  std::vector<OwnerFile> owners;
  // The status of each reachable remote copy, read with the locks (empty for the others).
  std::optional<std::vector<platform::FileStatus>> statuses;
};

// What read_record reads besides the locks, in the same calls side by side as the lock
// files: who has the file open (owners: for the commands that name it first), or the status
// of each remote copy (statuses: for checkin's test of changes not put yet).
enum class ReadAhead { locks, owners, statuses };

// The copies of a file: every directory level of the path (the text before each backslash,
// deepest first) is looked up in the site table, and each member of a group found, followed
// by the rest of the path as typed, is one copy. When no copy is the path itself (ignoring
// letter case), the path as typed is added at the end. With groups given, it gets the group
// folder of each copy: the group member the copy was built from, or empty text for the path
// added at the end.
std::vector<std::string> resolve_copy_list(const SiteConfig& sites, const std::string& path,
                                           std::vector<std::string>* groups = nullptr);

// Reads what is known of the file at `path` within the run's context: its status, its copies,
// which can be reached (each group folder asked once a run), and the holder. Never throws and
// prints nothing. Where a walk of the context has just listed the path's folder, it takes
// what the listing said for what status calls of the path, of its lock files and of its owner
// files would say.
FileRecord read_record(RunContext& context, const SiteConfig& sites, std::string path,
                       ReadAhead ahead = ReadAhead::locks);

// The owner files that office programs left beside the record's copies that can be reached,
// in copy-list order: who has the file open. A walk's record takes which stand from the
// folder listings; otherwise each name a program would use is tried, side by side where the
// copies go far. Only reads.
std::vector<OwnerFile> read_owner_files(RunContext& context, const FileRecord& record);

// Whether the calls to the record's copy go far (its group folder's ask was slow: a share).
bool copy_is_far(const RunContext& context, const FileRecord& record, std::size_t index);

// The status of the record's copy at `index` as the tests of a newer copy need it: asked of
// the file system for a remote copy; an empty status for the local file itself.
platform::FileStatus remote_copy_status(const FileRecord& record, std::size_t index);

// Whether the copy's lock file stands: from the walk's listings where the context has them
// for the path's folder, otherwise by asking the file system.
bool lock_stands(RunContext& context, const std::string& path, const std::string& copy);

// Reads the holder of the record from a lock file (a lock file that cannot be read holds the
// file for nobody who can be named). A lock file found empty is read again while its writer
// may still write it.
void read_holder(FileRecord& record, const std::string& lock_path);

}  // namespace vornik

#endif  // VORNIK_LOCK_FILE_RECORD_H
