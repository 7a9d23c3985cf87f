/*
 * Keeps a whole file system in memory and serves it to the program as a platform::FileSystem
 * table, whose every slot is a FakeTable function acting on the fake that `active` names. Each
 * table call, except last_error, runs under one recursive mutex; the calls that can be staged pass
 * first through `at`, which counts the call, runs the first matching hook once and returns the
 * first matching staged failure. A FakeFileSystem installs the table on construction and puts back
 * the previous fake and table on destruction, so fakes must end in the reverse order they began.
 * Nodes are keyed by their full path in a map.
 */
#include "doubles/fake_file_system.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace vornik::testing {

namespace {
// The fake that serves the table now; null when none lives, and the table's calls dereference it
// unchecked, so they may only run while a fake lives.
FakeFileSystem* active = nullptr;
// The error of the fake's call on this thread that failed last.
thread_local platform::SystemError last_failure;

// One call of the table at a time: a command calls it from several threads where copies are
// far (a hook that waits makes them so).
std::recursive_mutex& calls_mutex() {
  // Recursive because a hook runs inside `at` while this lock is held, and a hook that calls the
  // table on the same thread must not deadlock.
  static std::recursive_mutex mutex;
  return mutex;
}

// A call of the table made while holding the mutex.
template <auto Call>
struct Locked;
// The specialization deduces the result and parameter types from the function pointer, so each
// wrapper has exactly the signature of the function it wraps and fits that function's slot in the
// table; reference parameters pass through as references.
template <typename Result, typename... Args, Result (*Call)(Args...)>
struct Locked<Call> {
  static Result call(Args... args) {
    const std::lock_guard<std::recursive_mutex> lock(calls_mutex());
    return Call(args...);
  }
};

// Everything before the last backslash: "C:\\a\\b" gives "C:\\a", and "C:" gives the empty string,
// which parent_is_folder treats as a root that is always there.
std::string parent_of(const std::string& path) {
  const std::string::size_type backslash = path.rfind('\\');
  return backslash == std::string::npos ? std::string() : path.substr(0, backslash);
}

std::string name_of(const std::string& path) {
  const std::string::size_type backslash = path.rfind('\\');
  return backslash == std::string::npos ? path : path.substr(backslash + 1);
}

// Holds the path, not the node, so reads after opening see the bytes as they are then, and find
// nothing once the file is erased; position serves reads only, since writes always append.
struct OpenFake {
  std::string path;
  std::size_t position = 0;
};

// A listing taken whole when the search opens; entries added or removed afterwards are not seen.
struct SearchFake {
  std::vector<std::pair<std::u16string, platform::EntryKind>> entries;
  std::size_t next = 0;
};
}  // namespace

// The table's calls, on the fake that lives now.
struct FakeTable {
  using Call = FakeFileSystem::Call;
  using Failure = FakeFileSystem::Failure;

  static FakeFileSystem& fake() { return *active; }

  // A staged path matches itself, or, ending in "*", every path that begins with the rest.
  static bool matches(const std::string& staged, const std::string& path) {
    // Only the part before "*" is compared: "D:\\m\\~vrn*" matches "D:\\m\\~vrn12"; a path shorter
    // than that part never matches, and "*" alone matches every path.
    if (!staged.empty() && staged.back() == '*') {
      return path.compare(0, staged.size() - 1, staged, 0, staged.size() - 1) == 0;
    }
    return staged == path;
  }

  // Counts the call, runs a hook staged at it, and gives the failure staged at it, if any.
  static std::optional<Failure> at(Call call, const std::string& path) {
    FakeFileSystem& fs = fake();
    // Counted before any hook or failure, so a call that fails by staging still counts.
    ++fs.counted[call];
    for (auto hook = fs.hooks.begin(); hook != fs.hooks.end(); ++hook) {
      if (hook->call == call && matches(hook->path, path)) {
        // The hook is moved out and erased before it runs: erase would destroy it, and a hook that
        // makes the same call must not run itself again; the break leaves the loop before the
        // invalidated iterator is used.
        const std::function<void()> run = std::move(hook->run);
        fs.hooks.erase(hook);
        run();
        break;
      }
    }
    for (FakeFileSystem::Staged& staged : fs.failures) {
      // A negative `times` never counts down, so the failure stays; a positive one is used up and
      // then skipped. Callers test the optional's presence, so access_denied, the first
      // enumerator, still counts as a failure.
      if (staged.call == call && matches(staged.path, path) && staged.times != 0) {
        if (staged.times > 0) --staged.times;
        last_failure = FakeFileSystem::error_of(staged.failure);
        return staged.failure;
      }
    }
    return std::nullopt;
  }

  // A call that fails by what stands (or not) at its path, as the host's would.
  static bool missing() {
    // Both set this thread's error and return false, so a caller can end with `return missing();`.
    last_failure = platform::host_error(platform::CommonError::not_found);
    return false;
  }
  static bool in_the_way() {  // something stands at the path
    last_failure = platform::host_error(platform::CommonError::folder_in_the_way);
    return false;
  }
  // Reads only this thread's thread_local, which is why the table holds it without the lock.
  static platform::SystemError last_error() { return last_failure; }

  // A pointer into the map stays valid through insertions and lasts until that node is erased.
  static FakeFileSystem::Node* node(const std::string& path) {
    const auto found = fake().nodes.find(path);
    return found == fake().nodes.end() ? nullptr : &found->second;
  }

  static bool parent_is_folder(const std::string& path) {
    const std::string parent = parent_of(path);
    if (parent.empty()) return true;
    const FakeFileSystem::Node* folder = node(parent);
    return folder != nullptr && folder->folder;
  }

  static platform::FileStatus status(const std::string& path) {
    platform::FileStatus status;
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr) return status;
    status.found = true;
    status.directory = found->folder;
    status.modified = found->modified;
    status.size = static_cast<std::int64_t>(found->bytes.size());
    // The index is given at creation and travels with the node on a move, so a moved file keeps
    // its id.
    status.id = platform::FileId{1, found->index};
    status.id_known = true;
    return status;
  }

  static platform::FileStatus stat(const std::string& path) {
    // A staged failure returns the default status, the same answer as for a missing path.
    if (at(Call::stat, path)) return {};
    return status(path);
  }

  static bool make_folder(const std::string& path) {
    if (at(Call::make_folder, path)) return false;
    // One level only, unlike add_folder: an existing file or folder at the path stands in the way,
    // and a missing parent fails.
    if (node(path) != nullptr) return in_the_way();
    if (!parent_is_folder(path)) return missing();
    fake().add_folder(path);
    return true;
  }

  static bool remove(const std::string& path) {
    if (at(Call::remove, path)) return false;
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr) return missing();
    // Only files are removed; a folder gives the folder-in-the-way error.
    if (found->folder) return in_the_way();
    fake().nodes.erase(path);
    return true;
  }

  static platform::Removal remove_if_present(const std::string& path) {
    // Staged at Call::remove as well, so one staging covers both removals; an absent path is no
    // failure and sets no error.
    if (at(Call::remove, path)) return platform::Removal::failed;
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr) return platform::Removal::absent;
    if (found->folder) {
      in_the_way();
      return platform::Removal::failed;
    }
    fake().nodes.erase(path);
    return platform::Removal::removed;
  }

  static platform::WholeRead read_whole(const std::string& path, std::string& content,
                                        platform::FileStatus* status_out) {
    // Outputs are cleared first, so every failure leaves them empty; the staging point is
    // Call::open_read.
    content.clear();
    if (status_out != nullptr) *status_out = {};
    if (at(Call::open_read, path)) return platform::WholeRead::cannot_open;
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr || found->folder) return platform::WholeRead::cannot_open;
    content = found->bytes;
    if (status_out != nullptr) *status_out = status(path);
    return platform::WholeRead::read;
  }

  static platform::HeadRead read_head(const std::string& path, std::size_t most,
                                      std::string& bytes) {
    bytes.clear();
    if (at(Call::read_head, path)) return platform::HeadRead::cannot_read;
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr) return platform::HeadRead::absent;
    if (found->folder) return platform::HeadRead::cannot_read;
    // At most `most` bytes, fewer when the file is shorter.
    bytes = found->bytes.substr(0, most);
    return platform::HeadRead::read;
  }

  // Neither counted nor stageable; flush_folder below likewise always succeeds.
  static bool identify(const std::string& path, platform::FileId& id) {
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr) return false;
    id = platform::FileId{1, found->index};
    return true;
  }

  static bool flush_folder(const std::string& /*folder*/) { return true; }

  static bool move_replacing(const std::string& from, const std::string& to) {
    // Staged at the destination, not the source; deleted_then_refused erases the destination and
    // leaves the source in place.
    if (const auto failure = at(Call::move_replacing, to)) {
      if (*failure == Failure::deleted_then_refused) fake().nodes.erase(to);
      return false;
    }
    return move(from, to);
  }

  static bool move_without_replacing(const std::string& from, const std::string& to, bool& taken,
                                     bool* refused) {
    taken = false;
    if (refused != nullptr) *refused = false;
    // Outputs start false; `refused` is set only for refused_move, and a destination already there
    // sets `taken` without setting the error.
    if (const auto failure = at(Call::move_without_replacing, to)) {
      if (refused != nullptr) *refused = *failure == Failure::refused_move;
      return false;
    }
    if (node(to) != nullptr) {
      taken = true;
      return false;
    }
    return move(from, to);
  }

  // Shared by both moves and not counted itself; a file replaces a file at the destination, but
  // folders are never moved and never replaced.
  static bool move(const std::string& from, const std::string& to) {
    const FakeFileSystem::Node* source = node(from);
    const FakeFileSystem::Node* target = node(to);
    if (source == nullptr || !parent_is_folder(to)) return missing();
    if (source->folder || (target != nullptr && target->folder)) return in_the_way();
    // Copied before the erase because `source` points into the map entry that the erase destroys.
    FakeFileSystem::Node moved = *source;
    fake().nodes.erase(from);
    fake().nodes[to] = std::move(moved);
    return true;
  }

  static void* open_read(const std::string& path) {
    if (at(Call::open_read, path)) return nullptr;
    const FakeFileSystem::Node* found = node(path);
    if (found == nullptr || found->folder) {
      found == nullptr ? missing() : in_the_way();
      return nullptr;
    }
    // The caller owns the handle until close deletes it.
    return new OpenFake{path, 0};
  }

  static void* create_new(const std::string& path, bool& name_taken) {
    name_taken = false;
    if (at(Call::create_new, path)) return nullptr;
    if (node(path) != nullptr) {
      name_taken = true;
      in_the_way();
      return nullptr;
    }
    if (!parent_is_folder(path)) {
      missing();
      return nullptr;
    }
    // The empty file exists at once, with a time from the clock, before anything is written.
    fake().add_file(path, "");
    return new OpenFake{path, 0};
  }

  static OpenFake& open(void* file) { return *static_cast<OpenFake*>(file); }

  static std::size_t read(void* file, char* buffer, std::size_t size, bool& failed) {
    failed = false;
    const FakeFileSystem::Node* found = node(open(file).path);
    if (found == nullptr) {
      failed = true;
      return 0;
    }
    // Guarded subtraction: for a file now 4 bytes long with position 8, left is 0, not a wrapped
    // size; read is never staged, and `failed` means only that the file is gone.
    const std::size_t left =
        found->bytes.size() > open(file).position ? found->bytes.size() - open(file).position : 0;
    const std::size_t count = std::min(size, left);
    std::copy_n(found->bytes.data() + open(file).position, count, buffer);
    open(file).position += count;
    return count;
  }

  static bool write(void* file, const char* data, std::size_t size) {
    if (at(Call::write, open(file).path)) return false;
    FakeFileSystem::Node* found = node(open(file).path);
    if (found == nullptr) return false;
    found->bytes.append(data, size);
    // Each write takes the clock's current value and advances it, so successive writes get
    // strictly rising times.
    found->modified = fake().now++;
    return true;
  }

  static bool flush_to_disk(void* file) { return !at(Call::flush_to_disk, open(file).path); }

  static bool close(void* file) {
    // The handle is deleted even when close is staged to fail.
    const std::unique_ptr<OpenFake> closing(static_cast<OpenFake*>(file));
    return !at(Call::close, closing->path);
  }

  static platform::FileStatus status_of(void* file) { return status(open(file).path); }

  static bool identify_open(void* file, platform::FileId& id) {
    return identify(open(file).path, id);
  }

  static std::int64_t copy_in_kernel(void* /*from*/, void* /*to*/, std::int64_t /*most*/) {
    // Never copies; always reports the kernel copy as unavailable.
    return platform::kernel_copy_unavailable;
  }

  static void* search_open(const std::u16string& pattern) {
    std::string folder = platform::narrow_name(pattern);
    // A pattern "D:\\m\\*" becomes the folder "D:\\m", which is also the path a staged search_open
    // must name.
    if (folder.size() >= 2 && folder.compare(folder.size() - 2, 2, "\\*") == 0) {
      folder.resize(folder.size() - 2);
    }
    if (at(Call::search_open, folder)) return nullptr;
    const FakeFileSystem::Node* found = node(folder);
    if (found == nullptr || !found->folder) {
      missing();
      return nullptr;
    }
    auto search = std::make_unique<SearchFake>();
    // The map orders full paths, and the children share one prefix, so entries come in byte order
    // of their names; no "." or ".." entries appear.
    for (const auto& [path, entry] : fake().nodes) {
      if (parent_of(path) != folder) continue;
      search->entries.emplace_back(
          platform::widen_path(name_of(path)),
          entry.folder ? platform::EntryKind::directory : platform::EntryKind::file);
    }
    return search.release();
  }

  static bool search_next(void* search, std::u16string& name, platform::EntryKind& kind) {
    SearchFake& listing = *static_cast<SearchFake*>(search);
    if (listing.next == listing.entries.size()) return false;
    name = listing.entries[listing.next].first;
    kind = listing.entries[listing.next].second;
    ++listing.next;
    return true;
  }

  static void search_close(void* search) { delete static_cast<SearchFake*>(search); }

  // Adds to the clock of waits and returns at once.
  static void sleep(int milliseconds) { fake().waited += milliseconds; }

  // Aggregate initialization by position: the order must be that of platform::FileSystem's
  // members.
  static constexpr platform::FileSystem table{
      Locked<stat>::call,
      Locked<make_folder>::call,
      Locked<remove>::call,
      Locked<remove_if_present>::call,
      Locked<read_whole>::call,
      Locked<read_head>::call,
      Locked<identify>::call,
      Locked<flush_folder>::call,
      Locked<move_replacing>::call,
      Locked<move_without_replacing>::call,
      Locked<open_read>::call,
      Locked<create_new>::call,
      Locked<read>::call,
      Locked<write>::call,
      Locked<flush_to_disk>::call,
      Locked<close>::call,
      Locked<status_of>::call,
      Locked<identify_open>::call,
      Locked<copy_in_kernel>::call,
      Locked<search_open>::call,
      Locked<search_next>::call,
      Locked<search_close>::call,
      last_error,
      Locked<sleep>::call,
  };
};

platform::SystemError FakeFileSystem::error_of(Failure failure) {
  switch (failure) {
    case Failure::access_denied:
    // A move that deletes the destination reports access denied; gone, and anything not listed,
    // reports not found.
    case Failure::deleted_then_refused:
      return platform::host_error(platform::CommonError::access_denied);
    case Failure::disk_full:
      return platform::host_error(platform::CommonError::disk_full);
    case Failure::sharing_violation:
      return platform::host_error(platform::CommonError::sharing_violation);
    case Failure::refused_move:
      return platform::host_error(platform::CommonError::not_supported);
    case Failure::gone:
      break;
  }
  return platform::host_error(platform::CommonError::not_found);
}

FakeFileSystem::FakeFileSystem(const std::vector<std::string>& folders)
    : previous(active), previous_table(&platform::file_system()) {
  // Becomes active before the folders are added and the table installed; `previous` keeps the fake
  // it hides.
  active = this;
  for (const std::string& folder : folders) add_folder(folder);
  platform::use_file_system(FakeTable::table);
}

FakeFileSystem::~FakeFileSystem() {
  // Restored in reverse order of the constructor: the previous table, then the previous fake.
  platform::use_file_system(*previous_table);
  active = previous;
}

void FakeFileSystem::add_folder(const std::string& path) {
  // Parents first, by recursion: "C:\\a\\b" adds "C:", "C:\\a", "C:\\a\\b" with rising indexes; a
  // path already there, even a file, is left as it is, and folders take the clock's time without
  // advancing it.
  if (path.empty() || nodes.count(path) != 0) return;
  add_folder(parent_of(path));
  Node& folder = nodes[path];
  folder.folder = true;
  folder.modified = now;
  folder.index = next_index++;
}

void FakeFileSystem::add_file(const std::string& path, const std::string& bytes,
                              std::int64_t modified) {
  add_folder(parent_of(path));
  // Overwrites whatever stood at the path, a folder included, and gives it a new index.
  Node& file = nodes[path];
  file.folder = false;
  file.bytes = bytes;
  // 0 takes the clock's current value and advances it, so files added one after another differ in
  // time.
  file.modified = modified != 0 ? modified : now++;
  file.index = next_index++;
}

void FakeFileSystem::erase(const std::string& path) {
  for (auto node = nodes.begin(); node != nodes.end();) {
    // The backslash check keeps "C:\\ab" when "C:\\a" is erased; not counted, staged or locked.
    const bool below = node->first.size() > path.size() &&
                       node->first.compare(0, path.size(), path) == 0 &&
                       node->first[path.size()] == '\\';
    node = node->first == path || below ? nodes.erase(node) : std::next(node);
  }
}

std::optional<std::string> FakeFileSystem::file(const std::string& path) const {
  const auto found = nodes.find(path);
  if (found == nodes.end() || found->second.folder) return std::nullopt;
  return found->second.bytes;
}

bool FakeFileSystem::is_folder(const std::string& path) const {
  const auto found = nodes.find(path);
  return found != nodes.end() && found->second.folder;
}

std::vector<std::string> FakeFileSystem::names_in(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& entry : nodes) {
    // Direct children only; an empty folder name gives the names at the root.
    if (parent_of(entry.first) == folder) names.push_back(name_of(entry.first));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void FakeFileSystem::fail(Call call, const std::string& path, Failure failure, int times) {
  // Appended, and `at` takes the first match with times left, so an earlier staging at the same
  // call and path wins until used up; hooks below likewise.
  failures.push_back({call, path, failure, times});
}

void FakeFileSystem::before(Call call, const std::string& path, std::function<void()> hook) {
  hooks.push_back({call, path, std::move(hook)});
}

int FakeFileSystem::calls(Call call) const {
  const auto found = counted.find(call);
  return found == counted.end() ? 0 : found->second;
}

}  // namespace vornik::testing
