#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/system_error.h"

namespace vornik::platform {

SystemError last_host_error() { return {errno}; }
void restore_host_error(SystemError error) { errno = error.code; }
void note_runtime_failure() {}

SystemError host_error(CommonError which) {
  switch (which) {
    case CommonError::access_denied:
      return {EACCES};
    case CommonError::disk_full:
      return {ENOSPC};
    case CommonError::sharing_violation:
      return {EBUSY};
    case CommonError::not_supported:
      return {ENOTSUP};
    case CommonError::folder_in_the_way:
      return {EISDIR};
    case CommonError::not_found:
      break;
  }
  return {ENOENT};
}

std::string reason_text(SystemError error) {
  if (!error.known()) return {};
  // strerror_r in whichever of its two forms the C library gives.
  char buffer[256] = {};
  const auto given = ::strerror_r(error.code, buffer, sizeof buffer);
  std::string text;
  if constexpr (std::is_same_v<decltype(given), const int>) {
    text = given == 0 ? buffer : "";
  } else {
    text = given != nullptr ? given : "";
  }
  while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n')) {
    text.pop_back();
  }
  return text;
}

}  // namespace vornik::platform
