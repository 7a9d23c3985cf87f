/*
 * Turns each Failure record into the line a user reads, with paths in single quotes. say_failures
 * writes the lines in list order and then empties the list, so a second call on the same list says
 * nothing.
 */
#include "app/failure_text.h"

#include "app/console.h"

namespace vornik {

namespace {
std::string quoted(const std::string& text) { return "'" + text + "'"; }
}  // namespace

std::string reason_part(platform::SystemError error) {
  const std::string reason = platform::reason_text(error);
  // With no reason the part is empty, so the line loses only the colon and still ends in its
  // period.
  return reason.empty() ? std::string() : ": " + reason;
}

// Only the lines of failed system calls carry the reason; the others stand as they are.
std::string failure_line(const Failure& failure) {
  switch (failure.kind) {
    case Failure::Kind::unreachable:
      return "Could not reach " + quoted(failure.path) + ".";
    case Failure::Kind::lock_not_written:
      return "Could not write lock file " + quoted(failure.path) + reason_part(failure.error) + ".";
    case Failure::Kind::lock_not_removed:
      return "Could not remove lock file " + quoted(failure.path) + reason_part(failure.error) +
             ".";
    case Failure::Kind::copy_failed: {
      std::string line = "Could not copy " + quoted(failure.path) + " to " + quoted(failure.other) +
                         reason_part(failure.error);
      // The kept name follows the reason and comes only when set: path c:\a, other m:\a, kept
      // m:\~k.tmp, no error gives "Could not copy 'c:\a' to 'm:\a'; the new copy is kept as
      // 'm:\~k.tmp'."
      if (!failure.kept.empty()) line += "; the new copy is kept as " + quoted(failure.kept);
      return line + ".";
    }
    case Failure::Kind::no_remote_copy:
      return "Could not find a remote copy of " + quoted(failure.path) + ".";
    case Failure::Kind::also_checked_out:
      return "File is also checked out by " + quoted(failure.other) + " at " +
             quoted(failure.path) + ".";
  }
  // A kind outside the switch gives an empty line, which print_line still ends.
  return {};
}

void say_failures(std::ostream& err, Failures& failures) {
  for (const Failure& failure : failures) print_line(err, failure_line(failure));
  failures.clear();
}

}  // namespace vornik
