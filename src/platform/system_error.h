// The operating system's error of a failed call, and its text as the system words it.
#ifndef VORNIK_PLATFORM_SYSTEM_ERROR_H
#define VORNIK_PLATFORM_SYSTEM_ERROR_H

#include <string>

namespace vornik::platform {

// The code the system gave for a failed call: errno on POSIX, GetLastError's on Windows. 0
// where no system call failed (or none said why).
struct SystemError {
  int code = 0;
  bool known() const { return code != 0; }
  friend bool operator==(SystemError a, SystemError b) { return a.code == b.code; }
  friend bool operator!=(SystemError a, SystemError b) { return a.code != b.code; }
};

// The host's error of the call on this thread that failed last: read at once after it, before
// another call can change it.
SystemError last_host_error();
// Sets it again, after calls that clean up behind a failure.
void restore_host_error(SystemError error);
// After a C run-time call on a file failed: makes last_host_error() say why. (On Windows the
// run-time fails some calls itself, a write the disk had no room for among them, and says why
// only in errno; POSIX's errno says it already.)
void note_runtime_failure();

// The host's code for the errors a file system gives most (the tests' fake file system gives
// them as the host would). folder_in_the_way: a folder stands where a file is written, moved
// to or removed.
enum class CommonError {
  access_denied,
  disk_full,
  sharing_violation,
  not_supported,
  not_found,
  folder_in_the_way,
};
SystemError host_error(CommonError which);

// Whether the error says that nothing of that name stands there (or a folder of its path is
// missing).
bool means_absent(SystemError error);

// The system's own message for the error, in the user's language, without its trailing
// period and line end (Windows: FormatMessageW; POSIX: strerror). Empty for code 0.
std::string reason_text(SystemError error);

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_SYSTEM_ERROR_H
