// Win32 implementation of the file system services: the C run-time's 64-bit-time stat and
// fopen and the file calls, all in their wide-character forms on paths widened from the
// program's UTF-8; deleting and replacing files that wait out other processes' brief holds;
// and the wide-character directory search.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/filesystem.h"
#include "platform/system_error.h"
#include "platform/unicode.h"
#include "platform/wide_text_win32.h"

namespace vornik::platform {

namespace {
// On Windows a file that another process is replacing or has open (reading a lock file,
// copying from the file) can for a moment be neither opened, replaced nor deleted. Such
// holds are brief: calls that meet one try again for about a second before they give up.
// The error code must be the failed call's own.
bool held_open_elsewhere(const std::string& path, DWORD error) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
  if (error != ERROR_ACCESS_DENIED) return false;
  // Denied is also the answer for a folder or a read-only file, which no waiting changes.
  const DWORD attributes = ::GetFileAttributesW(wide_text(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

template <typename Call>
bool retried_while_held(const std::string& path, Call call) {
  for (DWORD wait = 1;; wait *= 2) {
    if (call()) return true;
    const DWORD error = ::GetLastError();
    const bool held = wait <= 512 && held_open_elsewhere(path, error);
    ::SetLastError(error);  // the failed call's own, for the caller to read
    if (!held) return false;
    ::Sleep(wait);
  }
}
}  // namespace

bool paths_ignore_case() { return true; }

namespace {
// What a _stat64 or _fstat64 call said, or nothing found when it failed. It does not tell
// who the file is.
FileStatus status_from(int result, const struct _stat64& info) {
  FileStatus status;
  if (result != 0) return status;
  status.found = true;
  status.directory = (info.st_mode & _S_IFDIR) != 0;
  status.modified = static_cast<std::int64_t>(info.st_mtime);
  status.size = static_cast<std::int64_t>(info.st_size);
  return status;
}

// Who the file of an open handle is.
bool identify_handle(HANDLE handle, FileId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == INVALID_HANDLE_VALUE || ::GetFileInformationByHandle(handle, &info) == 0) {
    return false;
  }
  id.volume = info.dwVolumeSerialNumber;
  id.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return true;
}
}  // namespace

namespace {
// Whether the path is the root of a share, \\server\share, without a backslash at its end:
// the C run-time's stat finds nothing there, and the same root with one at its end.
bool is_bare_share_root(const std::string& path) {
  if (path.size() < 5 || path[0] != '\\' || path[1] != '\\') return false;
  const std::string::size_type server_end = path.find('\\', 2);
  if (server_end == std::string::npos || server_end == 2) return false;
  return server_end + 1 < path.size() && path.find('\\', server_end + 1) == std::string::npos;
}
}  // namespace

FileStatus stat_path(const std::string& path) {
  struct _stat64 info {};
  const std::wstring name = wide_text(is_bare_share_root(path) ? path + "\\" : path);
  return status_from(::_wstat64(name.c_str(), &info), info);
}

bool remove_file(const std::string& path) {
  const std::wstring name = wide_text(path);
  return retried_while_held(path, [&] { return ::DeleteFileW(name.c_str()) != 0; });
}

bool make_folder(const std::string& path) {
  return ::CreateDirectoryW(wide_text(path).c_str(), nullptr) != 0;
}

Removal remove_if_present(const std::string& path) {
  if (remove_file(path)) return Removal::removed;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Removal::absent
                                                                        : Removal::failed;
}

FileHandle open_file(const std::string& path, const char* mode) {
  const std::wstring name = wide_text(path);
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  std::FILE* file = nullptr;
  retried_while_held(
      path, [&] { return (file = ::_wfopen(name.c_str(), wide_mode.c_str())) != nullptr; });
  return FileHandle(file);
}

namespace {
// Opens a path for no access at all, only to ask who it is; directories open too.
HANDLE open_for_identity(const std::string& path) {
  return ::CreateFileW(wide_text(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

HeadRead read_file_head(const std::string& path, std::size_t most, std::string& bytes) {
  bytes.clear();
  const HANDLE file = ::CreateFileW(wide_text(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? HeadRead::absent
                                                                          : HeadRead::cannot_read;
  }
  bytes.resize(most);
  std::size_t filled = 0;
  bool failed = false;
  while (filled < most) {
    DWORD count = 0;
    if (::ReadFile(file, bytes.data() + filled, static_cast<DWORD>(most - filled), &count,
                   nullptr) == 0) {
      failed = true;
      break;
    }
    if (count == 0) break;
    filled += count;
  }
  ::CloseHandle(file);
  bytes.resize(filled);
  return failed ? HeadRead::cannot_read : HeadRead::read;
}

FileStatus status_of_open_file(std::FILE* file) {
  struct _stat64 info {};
  return status_from(::_fstat64(::_fileno(file), &info), info);
}

bool identify_open_file(std::FILE* file, FileId& id) {
  return identify_handle(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file))), id);
}

bool identify_file(const std::string& path, FileId& id) {
  const HANDLE handle = open_for_identity(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = identify_handle(handle, id);
  ::CloseHandle(handle);
  return known;
}

std::u16string widen_path(const std::string& path) { return utf8_to_utf16(path); }

std::string narrow_name(const std::u16string& name) { return utf16_to_utf8(name); }

FileHandle create_new_file(const std::string& path, bool& name_taken) {
  const std::wstring name = wide_text(path);
  const int fd = ::_wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
  name_taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return nullptr;
  FileHandle file(::_fdopen(fd, "wb"));
  if (file == nullptr) {
    ::_close(fd);
    ::_wunlink(name.c_str());
  }
  return file;
}

unsigned long process_id() { return ::GetCurrentProcessId(); }

std::int64_t copy_in_kernel(std::FILE* /*from*/, std::FILE* /*to*/, std::int64_t /*max_bytes*/) {
  return kernel_copy_unavailable;
}

bool flush_to_disk(std::FILE* file) {
  if (std::fflush(file) != 0) {
    note_runtime_failure();
    return false;
  }
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle) != 0;
}

bool move_without_replacing(const std::string& from, const std::string& to, bool& taken,
                            bool* refused) {
  taken = false;
  if (refused != nullptr) *refused = false;
  const std::wstring source = wide_text(from);
  const std::wstring target = wide_text(to);
  if (retried_while_held(to, [&] {
        return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
      })) {
    return true;
  }
  const DWORD error = ::GetLastError();
  taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  // What a file system that refuses such a move answers; Wine on a share mounted through
  // smbnetfs answers a lock violation to every rename there, long after the file is closed.
  // A real denial would refuse the exclusive create the caller tries next as well.
  if (refused != nullptr) {
    *refused = error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ||
               error == ERROR_INVALID_PARAMETER || error == ERROR_ACCESS_DENIED ||
               error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION;
  }
  return false;
}

bool flush_folder(const std::string& /*folder*/) { return true; }

bool move_replacing(const std::string& from, const std::string& to) {
  const std::wstring source = wide_text(from);
  const std::wstring target = wide_text(to);
  return retried_while_held(to, [&] {
    return ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
}

struct DirectorySearch::State {
  HANDLE handle = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW data{};
  bool has_pending = false;  // FindFirstFileExW already delivered the first entry
};

// Without the short names nobody reads, and in large batches: fewer round trips to a share.
DirectorySearch::DirectorySearch(const std::u16string& pattern) : state(new State) {
  state->handle =
      ::FindFirstFileExW(reinterpret_cast<const wchar_t*>(pattern.c_str()), FindExInfoBasic,
                         &state->data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  state->has_pending = state->handle != INVALID_HANDLE_VALUE;
}

DirectorySearch::~DirectorySearch() {
  if (state->handle != INVALID_HANDLE_VALUE) ::FindClose(state->handle);
}

bool DirectorySearch::is_open() const { return state->handle != INVALID_HANDLE_VALUE; }

bool DirectorySearch::next(std::u16string& name, Kind& kind) {
  if (state->handle == INVALID_HANDLE_VALUE) return false;
  if (!state->has_pending && ::FindNextFileW(state->handle, &state->data) == 0) return false;
  state->has_pending = false;
  name.assign(reinterpret_cast<const char16_t*>(state->data.cFileName));
  const DWORD attributes = state->data.dwFileAttributes;
  // A reparse point (a link or junction) may lead elsewhere, or nowhere: only a status call
  // says what it is.
  kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? Kind::unknown
         : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? Kind::directory
                                                          : Kind::file;
  return true;
}

}  // namespace vornik::platform
