// Win32 implementation of the file system services: the C run-time's 64-bit-time stat and
// fopen on narrow (ANSI) paths, deleting and replacing files that wait out other processes'
// brief holds, and the wide-character directory search.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "platform/filesystem.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide texts are UTF-16");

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
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}

template <typename Call>
bool retried_while_held(const std::string& path, Call call) {
  for (DWORD wait = 1;; wait *= 2) {
    if (call()) return true;
    if (wait > 512 || !held_open_elsewhere(path, ::GetLastError())) return false;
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

FileStatus stat_path(const std::string& path) {
  struct _stat64 info {};
  return status_from(::_stat64(path.c_str(), &info), info);
}

bool remove_file(const std::string& path) {
  return retried_while_held(path, [&] { return ::DeleteFileA(path.c_str()) != 0; });
}

Removal remove_if_present(const std::string& path) {
  if (remove_file(path)) return Removal::removed;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Removal::absent
                                                                        : Removal::failed;
}

FileHandle open_file(const std::string& path, const char* mode) {
  std::FILE* file = nullptr;
  retried_while_held(path, [&] { return (file = std::fopen(path.c_str(), mode)) != nullptr; });
  return FileHandle(file);
}

std::ifstream open_input(const std::string& path, std::ios::openmode mode) {
  std::ifstream in;
  retried_while_held(path, [&] {
    in.open(path, mode);
    return in.is_open();
  });
  return in;
}

namespace {
// Opens a path for no access at all, only to ask who it is; directories open too.
HANDLE open_for_identity(const std::string& path) {
  return ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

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

std::u16string widen_path(const std::string& path) {
  if (path.empty()) return std::u16string();
  const int length = static_cast<int>(path.size());
  const int units = ::MultiByteToWideChar(CP_ACP, 0, path.data(), length, nullptr, 0);
  if (units <= 0) return std::u16string();
  std::u16string wide(static_cast<std::size_t>(units), u'\0');
  ::MultiByteToWideChar(CP_ACP, 0, path.data(), length, reinterpret_cast<wchar_t*>(&wide[0]),
                        units);
  return wide;
}

// WC_NO_BEST_FIT_CHARS: a code unit the code page lacks becomes the default "?", never a
// look-alike that would name another file. (A UTF-8 code page takes no flags, and lacks
// nothing.)
std::string narrow_name(const std::u16string& name) {
  if (name.empty()) return std::string();
  const auto* units = reinterpret_cast<const wchar_t*>(name.data());
  const int length = static_cast<int>(name.size());
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  int bytes = ::WideCharToMultiByte(CP_ACP, flags, units, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) {
    flags = 0;
    bytes = ::WideCharToMultiByte(CP_ACP, flags, units, length, nullptr, 0, nullptr, nullptr);
  }
  if (bytes <= 0) return std::string(name.size(), '?');
  std::string narrow(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, flags, units, length, &narrow[0], bytes, nullptr, nullptr);
  return narrow;
}

FileHandle create_new_file(const std::string& path, bool& name_taken) {
  const int fd = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                         _S_IREAD | _S_IWRITE);
  name_taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return nullptr;
  FileHandle file(::_fdopen(fd, "wb"));
  if (file == nullptr) {
    ::_close(fd);
    ::_unlink(path.c_str());
  }
  return file;
}

unsigned long process_id() { return ::GetCurrentProcessId(); }

std::int64_t copy_in_kernel(std::FILE* /*from*/, std::FILE* /*to*/, std::int64_t /*max_bytes*/) {
  return kernel_copy_unavailable;
}

bool flush_to_disk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle) != 0;
}

bool move_without_replacing(const std::string& from, const std::string& to, bool& taken) {
  taken = false;
  if (retried_while_held(to, [&] {
        return ::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
      })) {
    return true;
  }
  const DWORD error = ::GetLastError();
  taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  return false;
}

bool move_replacing(const std::string& from, const std::string& to) {
  return retried_while_held(to, [&] {
    return ::MoveFileExA(from.c_str(), to.c_str(),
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
