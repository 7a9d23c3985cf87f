// The lines a user reads for what went wrong at a file's copies: one for each failure an
// operation reported, in the order they happened.
#ifndef VORNIK_APP_FAILURE_TEXT_H
#define VORNIK_APP_FAILURE_TEXT_H

#include <ostream>
#include <string>

#include "lock/failures.h"

namespace vornik {

// The system's reason for a failure, as it stands in a line before its end: ": " and the
// system's message; nothing where no system call said why.
std::string reason_part(platform::SystemError error);

// The line of one failure, without its line end. Those that a failed system call caused end
// in its reason.
std::string failure_line(const Failure& failure);

// Says each failure on `err`, a line each, and empties the list.
void say_failures(std::ostream& err, Failures& failures);

}  // namespace vornik

#endif  // VORNIK_APP_FAILURE_TEXT_H
