// The file system services that are the same on every host, built on the host's own.
#include "platform/filesystem.h"

namespace vornik::platform {

bool same_file(const std::string& first, const std::string& second) {
  FileId a;
  FileId b;
  return identify_file(first, a) && identify_file(second, b) && a == b;
}

bool same_file(std::FILE* open, const std::string& path) {
  FileId a;
  FileId b;
  return identify_open_file(open, a) && identify_file(path, b) && a == b;
}

WholeRead read_whole_file(const std::string& path, std::string& content, FileStatus* status) {
  content.clear();
  if (status != nullptr) *status = FileStatus();
  const FileHandle file = open_file(path, "rb");
  if (file == nullptr) return WholeRead::cannot_open;
  // Room for the whole file at once, so that a large one is not copied as it grows.
  const FileStatus opened = status_of_open_file(file.get());
  if (status != nullptr) *status = opened;
  if (opened.found && opened.size > 0) content.reserve(static_cast<std::size_t>(opened.size));
  char buffer[16384];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    content.append(buffer, count);
  }
  return std::ferror(file.get()) == 0 ? WholeRead::read : WholeRead::cut_short;
}

}  // namespace vornik::platform
