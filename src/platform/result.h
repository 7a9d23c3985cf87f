// The one way the program says "failed, and why": a small record every operation that can
// fail returns, carrying the operating system's error where a system call failed.
#ifndef VORNIK_PLATFORM_RESULT_H
#define VORNIK_PLATFORM_RESULT_H

#include "platform/system_error.h"

namespace vornik {

class [[nodiscard]] Result {
 public:
  static Result done() { return Result(true, {}); }
  static Result failed(platform::SystemError why = {}) { return Result(false, why); }
  // As a bool: true for done.
  static Result of(bool succeeded, platform::SystemError why = {}) {
    return Result(succeeded, succeeded ? platform::SystemError{} : why);
  }

  bool ok() const { return succeeded; }
  explicit operator bool() const { return succeeded; }
  // Why it failed; code 0 when it did not, or when no system call said why.
  platform::SystemError error() const { return why; }

 private:
  Result(bool succeeded, platform::SystemError why) : succeeded(succeeded), why(why) {}
  bool succeeded;
  platform::SystemError why;
};

}  // namespace vornik

#endif  // VORNIK_PLATFORM_RESULT_H
