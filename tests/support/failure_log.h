// The failures an operation reported, kept for a test to read as the lines the user reads.
#ifndef VORNIK_TESTS_SUPPORT_FAILURE_LOG_H
#define VORNIK_TESTS_SUPPORT_FAILURE_LOG_H

#include <string>

#include "app/failure_text.h"
#include "lock/failures.h"

namespace vornik::testing {

// What a failure line says before its end for an error the host gives as `which`.
inline std::string because(platform::CommonError which) {
  return reason_part(platform::host_error(which));
}

class FailureLog {
 public:
  Failures* list() { return &failures; }
  const Failures& all() const { return failures; }
  // Their lines, each ending in a line end.
  void clear() { failures.clear(); }
  std::string str() const {
    std::string lines;
    for (const Failure& failure : failures) lines += failure_line(failure) + "\n";
    return lines;
  }

 private:
  Failures failures;
};

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_SUPPORT_FAILURE_LOG_H
