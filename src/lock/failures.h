// What went wrong in an operation on a file's copies, as data: each failure in the order it
// happened, with what it happened to and the operating system's error where a system call
// failed. The operations add them; the app turns them into the lines a user reads.
#ifndef VORNIK_LOCK_FAILURES_H
#define VORNIK_LOCK_FAILURES_H

#include <string>
#include <utility>
#include <vector>

#include "platform/system_error.h"

namespace vornik {

struct Failure {
  enum class Kind {
    unreachable,       // path: a group folder that cannot be reached
    lock_not_written,  // path: the lock file
    lock_not_removed,  // path: the lock file
    copy_failed,       // path: the source; other: the destination; kept: the new copy kept
    no_remote_copy,    // path: the file as typed (a forced get)
    also_checked_out,  // path: the copy; other: who holds the lock beside it
  };
  Kind kind;
  std::string path;
  std::string other;
  std::string kept;             // copy_failed: the new copy left in place of the lost one
  platform::SystemError error;  // code 0: no system call said why
};

using Failures = std::vector<Failure>;

// Adds a failure where failures are to be told (failures not null).
inline void add_failure(Failures* failures, Failure failure) {
  if (failures != nullptr) failures->push_back(std::move(failure));
}

}  // namespace vornik

#endif  // VORNIK_LOCK_FAILURES_H
