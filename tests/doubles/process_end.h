// Running code that may end the process, under the system double: what it wrote on standard
// error, and the exit code it ended with.
#ifndef VORNIK_TESTS_DOUBLES_PROCESS_END_H
#define VORNIK_TESTS_DOUBLES_PROCESS_END_H

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "doubles/system_double.h"

namespace vornik::testing {

struct Outcome {
  std::optional<int> exit_code;  // nothing: the code returned
  std::string error_output;      // what went to standard error
};

template <typename Code>
Outcome run_to_end(Code code) {
  std::ostringstream captured;
  std::streambuf* const previous = std::cerr.rdbuf(captured.rdbuf());
  Outcome outcome;
  try {
    code();
  } catch (const ProcessEnded& ended) {
    outcome.exit_code = ended.code;
  }
  std::cerr.rdbuf(previous);
  outcome.error_output = captured.str();
  return outcome;
}

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_DOUBLES_PROCESS_END_H
