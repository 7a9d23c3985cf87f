#include "lock/file_record.h"

#include <string_view>

#include "config/text.h"
#include "copy/file_helpers.h"
#include "lock/side_by_side.h"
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

platform::FileStatus remote_copy_status(const FileRecord& record, std::size_t index) {
  const std::string& copy = record.copies[index];
  if (to_lower(copy) == record.lower_path) return {};
  return platform::file_system().stat(copy);
}

bool copy_is_far(const RunContext& context, const FileRecord& record, std::size_t index) {
  return context.group_folders.slow(record.groups[index]);
}

namespace {
// What one copy's lock file said when it was read without a walk's listing.
struct LockRead {
  bool stands = false;
  bool read = false;  // its text could be read
  std::string text;
  platform::FileStatus status;
};

// Reads the lock file where one stands: one call where none stands, as a status call would
// be. One that stands and cannot be read (a folder of that name) stands all the same. One found
// empty is not read again here.
LockRead read_lock_at(const std::string& lock_path) {
  LockRead lock;
  const platform::WholeRead read = read_text_file(lock_path, lock.text, &lock.status);
  if (read == platform::WholeRead::read) {
    lock.stands = lock.read = true;
    return lock;
  }
  lock.status = {};
  if (read == platform::WholeRead::cannot_open &&
      platform::means_absent(platform::file_system().last_error())) {
    return lock;
  }
  lock.stands = platform::file_system().stat(lock_path).found;
  return lock;
}

// One owner file that could stand beside a copy, and what reading it found.
struct OwnerCall {
  std::size_t copy;
  const OwnerFileName* candidate;
  platform::HeadRead read = platform::HeadRead::absent;
  std::string bytes;
};

// The owner files to try at each reachable copy, in copy-list order; in a walk only those
// its listings show. `names` keeps the candidates the calls point to.
std::vector<OwnerCall> owner_calls(RunContext& context, const FileRecord& record,
                                   std::vector<std::vector<OwnerFileName>>& names) {
  WalkLevel* level = context.level_of(record.path);
  std::vector<OwnerCall> calls;
  names.assign(record.copies.size(), {});
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (record.reachable[i] == 0) continue;
    const std::string& copy = record.copies[i];
    names[i] = owner_file_names(path_name(copy));
    for (const OwnerFileName& candidate : names[i]) {
      if (level != nullptr && !level->listings.has_owner_file(copy, candidate.name)) continue;
      calls.push_back({i, &candidate, platform::HeadRead::absent, {}});
    }
  }
  return calls;
}

void read_owner_call(const FileRecord& record, OwnerCall& call) {
  const std::string& copy = record.copies[call.copy];
  const std::string folder(copy.substr(0, copy.size() - path_name(copy).size()));
  call.read = platform::file_system().read_head(folder + call.candidate->name,
                                                owner_file_most_bytes, call.bytes);
}

std::vector<OwnerFile> owners_found(const FileRecord& record, const std::vector<OwnerCall>& calls) {
  std::vector<OwnerFile> found;
  for (const OwnerCall& call : calls) {
    if (call.read == platform::HeadRead::absent) continue;
    OwnerFile owner;
    owner.program = call.candidate->program;
    // One that stands and cannot be read still says the file is open.
    if (call.read == platform::HeadRead::read) {
      owner.owner = read_owner(call.candidate->format, call.bytes);
    }
    owner.copy = record.copies[call.copy];
    owner.at_local = to_lower(owner.copy) == record.lower_path;
    found.push_back(std::move(owner));
  }
  return found;
}

// The holder from the first copy in list order that has a lock file; a copy that cannot be
// reached is not asked. Outside a walk every copy's lock file is read at once, side by side
// where the copies are far, and with the owner files when they are wanted.
void read_lock_state(RunContext& context, FileRecord& record, ReadAhead ahead) {
  const std::size_t count = record.copies.size();
  if (context.level_of(record.path) != nullptr) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& copy = record.copies[i];
      if (record.reachable[i] == 0 || !lock_stands(context, record.path, copy)) continue;
      record.held = true;
      ReadLock ahead;
      if (!context.level_of(record.path)->listings.take_read_lock(copy, ahead)) {
        read_holder(record, lock_path_of(copy));
        return;
      }
      record.holder_lock = lock_path_of(copy);
      record.holder_lock_time = ahead.status.found ? ahead.status.modified : 0;
      record.holder = parse_lock_text(ahead.text);
      return;
    }
    return;
  }
  std::vector<LockRead> locks(count);
  std::vector<std::vector<OwnerFileName>> names;
  std::vector<OwnerCall> owners;
  if (ahead == ReadAhead::owners) owners = owner_calls(context, record, names);
  std::vector<platform::FileStatus> statuses(ahead == ReadAhead::statuses ? count : 0);
  // The lock files first, then the owner files or the copies' statuses: one call each, all
  // side by side.
  const auto copy_of = [&](std::size_t k) {
    if (k < count) return k;
    return owners.empty() ? k - count : owners[k - count].copy;
  };
  side_by_side(
      context.pool(), count + owners.size() + statuses.size(),
      [&](std::size_t k) {
        const std::size_t i = copy_of(k);
        return record.reachable[i] != 0 && copy_is_far(context, record, i);
      },
      [&](std::size_t k) {
        const std::size_t i = copy_of(k);
        if (record.reachable[i] == 0) return;
        if (k < count) {
          locks[k] = read_lock_at(lock_path_of(record.copies[k]));
        } else if (!owners.empty()) {
          read_owner_call(record, owners[k - count]);
        } else {
          statuses[i] = remote_copy_status(record, i);
        }
      });
  if (ahead == ReadAhead::statuses) record.statuses = std::move(statuses);
  if (ahead == ReadAhead::owners) {
    record.owners = owners_found(record, owners);
    record.owners_read = true;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!locks[i].stands) continue;
    record.held = true;
    // Found empty, the holder's lock is read again while its writer may still write it (only
    // this one: the others' texts are not needed).
    if (locks[i].read && locks[i].text.empty()) {
      read_holder(record, lock_path_of(record.copies[i]));
      return;
    }
    record.holder_lock = lock_path_of(record.copies[i]);
    record.holder_lock_time = locks[i].read && locks[i].status.found ? locks[i].status.modified : 0;
    if (locks[i].read) record.holder = parse_lock_text(locks[i].text);
    return;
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

std::vector<OwnerFile> read_owner_files(RunContext& context, const FileRecord& record) {
  std::vector<std::vector<OwnerFileName>> names;
  std::vector<OwnerCall> calls = owner_calls(context, record, names);
  // A walk's listings are asked here only.
  const bool in_walk = context.level_of(record.path) != nullptr;
  side_by_side(
      context.pool(), calls.size(),
      [&](std::size_t k) { return !in_walk && copy_is_far(context, record, calls[k].copy); },
      [&](std::size_t k) { read_owner_call(record, calls[k]); });
  return owners_found(record, calls);
}

FileRecord read_record(RunContext& context, const SiteConfig& sites, std::string path,
                       ReadAhead ahead) {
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
  // Each copy's group folder is asked once a run; several at once, side by side (a walk
  // has asked them at its first file).
  if (level == nullptr) {
    context.group_folders.ask_ahead(record.lower_path, record.groups, context.pool());
  }
  record.reachable.assign(record.copies.size(), 1);
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    record.reachable[i] =
        context.group_folders.reachable_from(record.lower_path, record.groups[i]) ? 1 : 0;
  }
  read_lock_state(context, record, ahead);
  return record;
}

}  // namespace vornik
