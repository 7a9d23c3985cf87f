// The POSIX stand-in's own executable, for the services that place things beside it.
#ifndef VORNIK_PLATFORM_EXECUTABLE_POSIX_H
#define VORNIK_PLATFORM_EXECUTABLE_POSIX_H

#include <unistd.h>

#include <climits>
#include <string>

namespace vornik::platform {

// The running executable's full host path (/proc/self/exe); empty when it cannot be read.
inline std::string running_executable() {
  char buffer[PATH_MAX + 1] = {};
  const ssize_t length = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  return length <= 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_EXECUTABLE_POSIX_H
