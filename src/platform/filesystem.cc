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

}  // namespace vornik::platform
