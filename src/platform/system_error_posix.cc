/*
 * Maps the host-error interface onto errno: it reads and sets errno, gives errno values for the
 * common file-system errors, and turns a code into strerror_r's text with trailing periods, blanks
 * and line ends trimmed. A failed run-time call needs nothing noted, since errno already holds its
 * cause.
 */
#include <cerrno>
#include <cstring>

#include "platform/system_error.h"

namespace vornik::platform {

SystemError last_host_error() { return {errno}; }
void restore_host_error(SystemError error) { errno = error.code; }
void note_runtime_failure() {}

bool means_absent(SystemError error) { return error.code == ENOENT || error.code == ENOTDIR; }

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

namespace {
// strerror_r's GNU form gives the text; the XSI form fills the buffer.
[[maybe_unused]] const char* text_of(int result, const char* buffer) {
  // The XSI form returns 0 on success; any other result leaves no text, so an empty string comes
  // back.
  return result == 0 ? buffer : "";
}
[[maybe_unused]] const char* text_of(const char* result, const char* /*buffer*/) {
  return result != nullptr ? result : "";
}
}  // namespace

std::string reason_text(SystemError error) {
  if (!error.known()) return {};
  char buffer[256] = {};
  // Overload resolution on strerror_r's return type picks the matching text_of, so this line
  // builds with either declaration.
  std::string text = text_of(::strerror_r(error.code, buffer, sizeof buffer), buffer);
  while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n')) {
    text.pop_back();
  }
  return text;
}

}  // namespace vornik::platform
