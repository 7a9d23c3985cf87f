#include "app/checkin_command.h"

namespace vornik {

bool checkin_command(const Config& config, UserFile& file, const ConsoleStreams& console) {
  if (!file.is_checked_out()) {
    // No lock found where a folder could not be reached: one may stand there.
    if (file.report_unreachable(&console.err)) return false;
    print_line(console.out, "File is already checked in.");
    return true;
  }
  const std::string holder = file.owner_name();
  if (holder != config.get_value("VRN_USER")) {
    confirm_or_quit("File is checked out by '" + holder + "', checkin anyway? ", console);
  }
  return file.checkin(&console.err);
}

}  // namespace vornik
