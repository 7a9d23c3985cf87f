// POSIX stand-in for the file system services. Paths reach the host with every backslash
// turned into '/'; nothing else is translated.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/code_units.h"
#include "platform/filesystem.h"

namespace vornik::platform {

namespace {
// The text that reaches the host file system for a path: every backslash a slash.
std::string host_path(const std::string& path) {
  std::string host = path;
  for (char& c : host) {
    if (c == '\\') c = '/';
  }
  return host;
}
}  // namespace

bool paths_ignore_case() { return false; }

namespace {
// What a stat or fstat call said, or nothing found when it failed.
FileStatus status_from(int result, const struct stat& info) {
  FileStatus status;
  if (result != 0) return status;
  status.found = true;
  status.directory = S_ISDIR(info.st_mode);
  status.modified = static_cast<std::int64_t>(info.st_mtime);
  status.size = static_cast<std::int64_t>(info.st_size);
  status.id.volume = static_cast<std::uint64_t>(info.st_dev);
  status.id.index = static_cast<std::uint64_t>(info.st_ino);
  status.id_known = true;
  return status;
}
}  // namespace

FileStatus stat_path(const std::string& path) {
  struct stat info {};
  return status_from(::stat(host_path(path).c_str(), &info), info);
}

// unlink, not remove: a directory is never deleted, as on Windows.
bool remove_file(const std::string& path) { return ::unlink(host_path(path).c_str()) == 0; }

bool make_folder(const std::string& path) { return ::mkdir(host_path(path).c_str(), 0777) == 0; }

Removal remove_if_present(const std::string& path) {
  if (::unlink(host_path(path).c_str()) == 0) return Removal::removed;
  return errno == ENOENT || errno == ENOTDIR ? Removal::absent : Removal::failed;
}

// Windows refuses to open a directory as a file, while POSIX would open it for reading: the
// opener refuses one itself, by what the open file is.
FileHandle open_file(const std::string& path, const char* mode) {
  FileHandle file(std::fopen(host_path(path).c_str(), mode));
  if (file != nullptr && status_of_open_file(file.get()).directory) {
    file.reset();
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

HeadRead read_file_head(const std::string& path, std::size_t most, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(host_path(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? HeadRead::absent : HeadRead::cannot_read;
  bytes.resize(most);
  std::size_t filled = 0;
  bool failed = false;
  while (filled < most) {
    const ssize_t count = ::read(fd, bytes.data() + filled, most - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      failed = count < 0;  // a folder fails here
      break;
    }
    filled += static_cast<std::size_t>(count);
  }
  ::close(fd);
  bytes.resize(filled);
  return failed ? HeadRead::cannot_read : HeadRead::read;
}

FileStatus status_of_open_file(std::FILE* file) {
  struct stat info {};
  return status_from(::fstat(::fileno(file), &info), info);
}

bool identify_open_file(std::FILE* file, FileId& id) {
  const FileStatus status = status_of_open_file(file);
  id = status.id;
  return status.found;
}

bool identify_file(const std::string& path, FileId& id) {
  const FileStatus status = stat_path(path);
  id = status.id;
  return status.found;
}

std::u16string widen_path(const std::string& path) { return widen_bytes(path); }

std::string narrow_name(const std::u16string& name) { return narrow_units(name); }

FileHandle create_new_file(const std::string& path, bool& name_taken) {
  const std::string host = host_path(path);
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  name_taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return nullptr;
  FileHandle file(::fdopen(fd, "wb"));
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    ::unlink(host.c_str());
    errno = error;
  }
  return file;
}

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }

std::int64_t copy_in_kernel(std::FILE* from, std::FILE* to, std::int64_t max_bytes) {
  if (std::fflush(to) != 0) return kernel_copy_failed;
  const ssize_t copied = ::copy_file_range(::fileno(from), nullptr, ::fileno(to), nullptr,
                                           static_cast<std::size_t>(max_bytes), 0);
  if (copied >= 0) return copied;
  switch (errno) {
    case EXDEV:   // across file systems, on older kernels
    case EINVAL:  // a pipe, or a file system that cannot
    case ENOSYS:
    case EOPNOTSUPP:
    case EBADF:
      return kernel_copy_unavailable;
    default:
      return kernel_copy_failed;
  }
}

bool flush_to_disk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  return ::fsync(::fileno(file)) == 0;
}

bool flush_folder(const std::string& folder) {
  const int fd =
      ::open(host_path(folder.empty() ? "." : folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return flushed;
}

bool move_replacing(const std::string& from, const std::string& to) {
  return std::rename(host_path(from).c_str(), host_path(to).c_str()) == 0;
}

bool move_without_replacing(const std::string& from, const std::string& to, bool& taken,
                            bool* refused) {
  const std::string source = host_path(from);
  const std::string destination = host_path(to);
  taken = false;
  if (refused != nullptr) *refused = false;
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  // A file system that cannot rename so refuses the flag; a new link refuses an existing
  // name on every one that has links.
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
    if (::link(source.c_str(), destination.c_str()) == 0) {
      ::unlink(source.c_str());
      return true;
    }
    if (refused != nullptr) {
      *refused = errno == EPERM || errno == ENOTSUP || errno == ENOSYS;
    }
  }
  taken = errno == EEXIST;
  return false;
}

// The stand-in splits the pattern at its last backslash (or slash): the directory to list
// and a shell wildcard for the names. Code units map to bytes one to one, as the narrowing
// and widening of the callers do.
struct DirectorySearch::State {
  DIR* dir = nullptr;
  std::string name_pattern;
};

DirectorySearch::DirectorySearch(const std::u16string& pattern) : state(new State) {
  const std::string host = host_path(narrow_units(pattern));
  const std::string::size_type slash = host.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : host.substr(0, slash + 1);
  state->name_pattern = slash == std::string::npos ? host : host.substr(slash + 1);
  state->dir = ::opendir(dir.c_str());
}

DirectorySearch::~DirectorySearch() {
  if (state->dir != nullptr) ::closedir(state->dir);
}

bool DirectorySearch::is_open() const { return state->dir != nullptr; }

bool DirectorySearch::next(std::u16string& name, Kind& kind) {
  if (state->dir == nullptr) return false;
  while (const dirent* entry = ::readdir(state->dir)) {
    if (::fnmatch(state->name_pattern.c_str(), entry->d_name, 0) != 0) continue;
    name = widen_bytes(entry->d_name);
    kind = entry->d_type == DT_REG   ? Kind::file
           : entry->d_type == DT_DIR ? Kind::directory
                                     : Kind::unknown;  // a link, or a file system that does not say
    return true;
  }
  return false;
}

}  // namespace vornik::platform
