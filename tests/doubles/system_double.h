// A stand-in for the process-level services of platform/system.h that records what the
// program asked of them, in order, instead of running commands or touching the console.
#ifndef VORNIK_TESTS_DOUBLES_SYSTEM_DOUBLE_H
#define VORNIK_TESTS_DOUBLES_SYSTEM_DOUBLE_H

#include <functional>
#include <string>
#include <vector>

namespace vornik::testing {

struct SystemDouble {
  // "hide", "show", "pause" and "run:" followed by the command line.
  std::vector<std::string> events;
  // Called with the command line while the command "runs".
  std::function<void(const std::string&)> on_run;
  int command_result = 0;
};

// The one double of the test program, made empty again by reset().
SystemDouble& system_double();
void reset_system_double();

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_DOUBLES_SYSTEM_DOUBLE_H
