/*
 * Maps the host-error interface onto the thread's Win32 last-error value. After a C run-time
 * failure it copies _doserrno, or else translates errno to a Win32 code, so a later
 * last_host_error() reports why. Common file-system errors map to fixed Win32 codes. reason_text
 * asks FormatMessageW for the system's message, trims trailing periods, blanks and line ends, and
 * converts the result to UTF-8.
 */
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system_error.h"
#include "platform/unicode.h"

namespace vornik::platform {

SystemError last_host_error() { return {static_cast<int>(::GetLastError())}; }
void restore_host_error(SystemError error) { ::SetLastError(static_cast<DWORD>(error.code)); }

void note_runtime_failure() {
  // The system's error where the run-time passed one on; otherwise its errno, as Windows
  // numbers the same error.
  const unsigned long system = _doserrno;
  if (system != 0) {
    ::SetLastError(static_cast<DWORD>(system));
    return;
  }
  // Any errno not listed below ends as ERROR_GEN_FAILURE, so a failure never leaves code 0 behind.
  DWORD code = ERROR_GEN_FAILURE;
  switch (errno) {
    case ENOSPC:
      code = ERROR_DISK_FULL;
      break;
    case EACCES:
      code = ERROR_ACCESS_DENIED;
      break;
    case ENOENT:
      code = ERROR_FILE_NOT_FOUND;
      break;
    case EEXIST:
      code = ERROR_FILE_EXISTS;
      break;
    case EFBIG:
      code = ERROR_FILE_TOO_LARGE;
      break;
    case EMFILE:
      code = ERROR_TOO_MANY_OPEN_FILES;
      break;
    case EINVAL:
      code = ERROR_INVALID_PARAMETER;
      break;
    default:
      break;
  }
  ::SetLastError(code);
}

bool means_absent(SystemError error) {
  return error.code == ERROR_FILE_NOT_FOUND || error.code == ERROR_PATH_NOT_FOUND;
}

SystemError host_error(CommonError which) {
  switch (which) {
    case CommonError::access_denied:
    // Both give ERROR_ACCESS_DENIED, so the two cannot be told apart by their code.
    case CommonError::folder_in_the_way:
      return {ERROR_ACCESS_DENIED};
    case CommonError::disk_full:
      return {ERROR_DISK_FULL};
    case CommonError::sharing_violation:
      return {ERROR_SHARING_VIOLATION};
    case CommonError::not_supported:
      return {ERROR_NOT_SUPPORTED};
    case CommonError::not_found:
      break;
  }
  return {ERROR_PATH_NOT_FOUND};
}

std::string reason_text(SystemError error) {
  if (!error.known()) return {};
  wchar_t* message = nullptr;
  // Language 0: the user's language where the system has the message in it.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error.code), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates message; a zero length means it has
  // no text for this code, and an empty string comes back.
  if (length == 0 || message == nullptr) return {};
  // length counts UTF-16 units without the terminator; the system's buffer is freed as soon as it
  // has been copied.
  std::u16string text(reinterpret_cast<const char16_t*>(message), length);
  ::LocalFree(message);
  while (!text.empty() && (text.back() == u'.' || text.back() == u' ' || text.back() == u'\r' ||
                           text.back() == u'\n')) {
    text.pop_back();
  }
  return utf16_to_utf8(text);
}

}  // namespace vornik::platform
