#include "app/checkin_command.h"

#include "app/failure_text.h"
#include "app/file_commands.h"

namespace vornik {

RunEnd checkin_command(const Config& config, UserFile& file, const ConsoleStreams& console) {
  if (!file.is_checked_out()) {
    // No lock found where a folder could not be reached: one may stand there.
    Failures unreached;
    const bool unreachable = file.report_unreachable(&unreached);
    say_failures(console.err, unreached);
    if (unreachable) return RunEnd::failed;
    print_line(console.out, "File is already checked in.");
    return RunEnd::done;
  }
  const std::string holder = file.owner_name();
  if (holder != config.settings().user) {
    if (!confirm("File is checked out by '" + holder + "', checkin anyway? ", console)) {
      return RunEnd::quit;
    }
  } else if (const std::string copy = file.copy_without_changes(); !copy.empty()) {
    // Released unput, the changes would be lost to the next holder, who starts from that copy.
    // Put first on y; anything else releases as asked.
    if (ask_yes_no("Your changes are not at '" + copy + "' yet. Put them before checking in? ",
                   console.in, console.out)) {
      const RunEnd put = put_confirmed(file, console);
      if (put != RunEnd::done) return put;  // the lock stays with the changes
    }
  }
  Failures failures;
  const bool released = file.checkin(&failures);
  say_failures(console.err, failures);
  return released ? RunEnd::done : RunEnd::failed;
}

}  // namespace vornik
