// File system services of the host, at the level the program uses them.
//
// Paths are the program's text, as the user typed them. The Win32 implementation widens them
// from UTF-8 for the wide-character calls (platform/unicode.h), so that every name Windows
// allows can be reached; the POSIX stand-in turns every backslash into '/' on the way to the
// host file system and translates nothing else.
#ifndef VORNIK_PLATFORM_FILESYSTEM_H
#define VORNIK_PLATFORM_FILESYSTEM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vornik::platform {

// True where the file system takes paths that differ only in letter case for one path
// (Windows); false on the POSIX stand-in, whose host tells them apart.
bool paths_ignore_case();

// Who a file or directory is, however it is reached: device and inode on POSIX, volume
// serial number and file index on Windows.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileId& other) const {
    return volume == other.volume && index == other.index;
  }
};

// What one stat call of the C run-time tells about a path.
struct FileStatus {
  bool found = false;         // the stat call succeeded
  bool directory = false;     // the directory bit of st_mode is set
  std::int64_t modified = 0;  // st_mtime, seconds since 1970-01-01 UTC; 0 when not found
  std::int64_t size = 0;      // st_size, in bytes
  // Who the file is, where the same call tells it (POSIX: device and inode); elsewhere
  // id_known stays false and identify_file must ask.
  FileId id;
  bool id_known = false;
};

FileStatus stat_path(const std::string& path);

// Deletes a file (the C run-time's remove); true when it was deleted.
bool remove_file(const std::string& path);

// Makes a folder (mkdir / CreateDirectoryW); true when it was made. Its parent must stand.
bool make_folder(const std::string& path);

// Deletes a file where one stands: removed, absent (nothing of that name), or failed (it
// stands and could not be deleted: a folder, no permission). One call, no status call first.
enum class Removal { removed, absent, failed };
Removal remove_if_present(const std::string& path);

// An open C stream, closed when the handle goes out of scope.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a C stream ("r", "w", ...) on a path; empty when it cannot be opened.
// A directory never opens, on either platform.
FileHandle open_file(const std::string& path, const char* mode);

// Reads a whole file's bytes into content: read, or cut_short when a read failed on the way
// (content then holds what came before), or cannot_open (content stays empty). With status
// given, the status of the file that was opened goes there (not found: none was).
enum class WholeRead { read, cut_short, cannot_open };
WholeRead read_whole_file(const std::string& path, std::string& content,
                          FileStatus* status = nullptr);

// Reads at most `most` bytes from the start of a file into bytes: read, absent (nothing of
// that name, or its folder is not there), or cannot_read (it stands and could not be opened
// or read: a folder, no permission). The file is opened so that it never stands in the way
// of a program that has it open (on Windows sharing reading, writing and deleting).
enum class HeadRead { read, absent, cannot_read };
HeadRead read_file_head(const std::string& path, std::size_t most, std::string& bytes);

// False when the path cannot be examined.
bool identify_file(const std::string& path, FileId& id);
// The same, and the status (with the size), of a file already open: no call names its path.
bool identify_open_file(std::FILE* file, FileId& id);
FileStatus status_of_open_file(std::FILE* file);

// True when both paths name one existing file or directory, however they are spelled.
bool same_file(const std::string& first, const std::string& second);
// True when the open file is the one the path names.
bool same_file(std::FILE* open, const std::string& path);

// A path or name between the program's text and UTF-16, for the directory search: UTF-8 on
// Windows, where every name the system lists comes back as itself (platform/unicode.h). The
// POSIX stand-in maps each byte to the code unit of the same value and back, so names come
// back as their bytes.
std::u16string widen_path(const std::string& path);
std::string narrow_name(const std::u16string& name);

// Creates a file of that name and opens it for binary writing, only where no entry of that
// name exists yet (O_EXCL / _O_EXCL); programs the process starts do not inherit it. Empty
// when it cannot; name_taken then tells whether something of that name was already there.
FileHandle create_new_file(const std::string& path, bool& name_taken);

// This process's id (getpid / GetCurrentProcessId).
unsigned long process_id();

// Copies up to max_bytes from one open file to another inside the kernel, each at its current
// position (copy_file_range on Linux), so that the data need not pass through the program.
// Gives the bytes copied, 0 at the source's end, kernel_copy_unavailable where the kernel
// cannot copy between these two files (the caller then copies through a buffer, from where it
// stands), or kernel_copy_failed when writing failed. Windows: always unavailable.
constexpr std::int64_t kernel_copy_unavailable = -1;
constexpr std::int64_t kernel_copy_failed = -2;
std::int64_t copy_in_kernel(std::FILE* from, std::FILE* to, std::int64_t max_bytes);

// Flushes the stream's buffers and then the file's content to the disk (fsync /
// FlushFileBuffers). True when both succeeded.
bool flush_to_disk(std::FILE* file);

// Makes what was moved into, created in or removed from a folder survive a power cut:
// fsync of the folder on POSIX. A file system that does not flush folders (EINVAL, ENOTSUP, as
// some share clients answer) counts as flushed. Windows has no such call: a move there is
// written through (MOVEFILE_WRITE_THROUGH) and a removal is as durable as the file system
// makes it, so this does nothing. False only when the flush itself failed.
bool flush_folder(const std::string& folder);

// Moves a file over another in one step, replacing it (rename / MoveFileEx with
// replace-existing): a reader sees either the old file or the new one, never a mix.
bool move_replacing(const std::string& from, const std::string& to);

// Moves a file to a name where nothing stands, in one step, never replacing what does stand
// there: of two runs that move a file to one name at once, exactly one succeeds (renameat2
// with RENAME_NOREPLACE, or link and unlink where the file system refuses that; MoveFileEx
// without replace-existing). When it fails, taken tells whether an entry of that name exists,
// and refused (when given) whether the file system refuses every such move (a share mounted
// through some clients refuses both the flag and links); the file is then still at `from`.
bool move_without_replacing(const std::string& from, const std::string& to, bool& taken,
                            bool* refused = nullptr);

// Wide-character directory search: the entries matching a pattern such as dir\*, one by one
// in the order the file system gives them, "." and ".." included where it reports them.
class DirectorySearch {
 public:
  explicit DirectorySearch(const std::u16string& pattern);
  ~DirectorySearch();
  DirectorySearch(const DirectorySearch&) = delete;
  DirectorySearch& operator=(const DirectorySearch&) = delete;

  // False when the search could not start; then next() gives nothing.
  bool is_open() const;
  // What the listing itself says of an entry, so that a walk need not ask the file system
  // again: a plain file or a directory, or unknown (a link or junction, which only a status
  // call can follow, or a file system that does not say).
  enum class Kind { unknown, file, directory };

  // Stores the next entry's name and what the listing says it is and returns true, or
  // returns false at the end.
  bool next(std::u16string& name, Kind& kind);

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_FILESYSTEM_H
