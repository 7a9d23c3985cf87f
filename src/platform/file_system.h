// The file-system calls the program makes, as a table of functions chosen per run, as a
// database's OS layer is: the host's (over platform/filesystem.h), or in the tests a fake one
// that holds files in memory and can fail any call. Everything above the platform layer
// reaches files through the table in use (file_system()); nothing else names the host's
// calls.
#ifndef VORNIK_PLATFORM_FILE_SYSTEM_H
#define VORNIK_PLATFORM_FILE_SYSTEM_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/filesystem.h"
#include "platform/system_error.h"

namespace vornik::platform {

// What a listing says of an entry (as DirectorySearch::Kind).
using EntryKind = DirectorySearch::Kind;

struct FileSystem {
  // The calls on paths, as platform/filesystem.h describes them.
  FileStatus (*stat)(const std::string& path);
  bool (*make_folder)(const std::string& path);
  bool (*remove)(const std::string& path);
  Removal (*remove_if_present)(const std::string& path);
  WholeRead (*read_whole)(const std::string& path, std::string& content, FileStatus* status);
  HeadRead (*read_head)(const std::string& path, std::size_t most, std::string& bytes);
  bool (*identify)(const std::string& path, FileId& id);
  bool (*flush_folder)(const std::string& folder);
  bool (*move_replacing)(const std::string& from, const std::string& to);
  bool (*move_without_replacing)(const std::string& from, const std::string& to, bool& taken,
                                 bool* refused);

  // Open files, by a handle of the table's own (nullptr: none could be opened).
  void* (*open_read)(const std::string& path);
  // Created only where no entry of that name exists; name_taken tells whether one did.
  void* (*create_new)(const std::string& path, bool& name_taken);
  // Reads up to `size` bytes; sets failed on a failed read (the count is what came before).
  std::size_t (*read)(void* file, char* buffer, std::size_t size, bool& failed);
  bool (*write)(void* file, const char* data, std::size_t size);
  bool (*flush_to_disk)(void* file);
  bool (*close)(void* file);  // false: what was written may be lost
  FileStatus (*status_of)(void* file);
  bool (*identify_open)(void* file, FileId& id);
  // As platform::copy_in_kernel, between two open files of this table.
  std::int64_t (*copy_in_kernel)(void* from, void* to, std::int64_t max_bytes);

  // A folder's entries matching a pattern such as dir\*, "." and ".." included where the
  // file system gives them (nullptr: it cannot be listed).
  void* (*search_open)(const std::u16string& pattern);
  bool (*search_next)(void* search, std::u16string& name, EntryKind& kind);
  void (*search_close)(void* search);

  // The error of the call of this table on this thread that failed last, asked at once
  // after it.
  SystemError (*last_error)();

  // The clock of the waits for another program's writing (a lock file found empty).
  void (*sleep_milliseconds)(int milliseconds);
};

// The host's file system.
const FileSystem& host_file_system();

// The table this run uses: the host's unless one was chosen.
const FileSystem& file_system();
// Chooses the table (the driver at a run's start; a test). It must outlive its use.
void use_file_system(const FileSystem& table);

// Reads a whole file (as the table's read_whole) that its writer may have created before it
// wrote it (a lock file on a share that refuses every move that never replaces): found empty,
// it is read again every 100 ms, for up to a second, on the table's clock.
WholeRead read_whole_settled(const std::string& path, std::string& content, FileStatus* status);

// An open file of the table in use, closed when the handle goes.
class File {
 public:
  File() = default;
  explicit File(void* state) : state(state) {}
  ~File() { close(); }
  File(File&& other) noexcept : state(other.state) { other.state = nullptr; }
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  explicit operator bool() const { return state != nullptr; }
  void* get() const { return state; }
  // Closes it now; false when what was written may be lost. A closed handle is empty.
  bool close();

 private:
  void* state = nullptr;
};

File open_for_reading(const std::string& path);
File create_new(const std::string& path, bool& name_taken);

// A folder listing of the table in use, ended when it goes (as DirectorySearch).
class FolderListing {
 public:
  explicit FolderListing(const std::u16string& pattern);
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  bool is_open() const { return search != nullptr; }
  // Why the folder could not be listed (when is_open() is false).
  SystemError error() const { return why; }
  bool next(std::u16string& name, EntryKind& kind);

 private:
  void* search = nullptr;
  SystemError why;
};

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_FILE_SYSTEM_H
