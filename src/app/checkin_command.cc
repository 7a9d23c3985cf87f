#include "app/checkin_command.h"

namespace vornik {

RunEnd checkin_command(const Config& config, UserFile& file, const ConsoleStreams& console) {
  if (!file.is_checked_out()) {
    // No lock found where a folder could not be reached: one may stand there.
    if (file.report_unreachable(&console.err)) return RunEnd::failed;
    print_line(console.out, "File is already checked in.");
    return RunEnd::done;
  }
  const std::string holder = file.owner_name();
  if (holder != config.settings().user &&
      !confirm("File is checked out by '" + holder + "', checkin anyway? ", console)) {
    return RunEnd::quit;
  }
  return file.checkin(&console.err) ? RunEnd::done : RunEnd::failed;
}

}  // namespace vornik
