#include "app/file_commands.h"

#include <iostream>

#include "app/console.h"
#include "edit/editor.h"

namespace vornik {

bool checkout_command(const Config& config, UserFile& file, const std::string& path, bool edit) {
  bool succeeded = true;
  bool held = file.is_checked_out();
  if (!held) {
    // Another run may take the file at this very moment: then this one backs off and goes on
    // as if it had found the file held. A lock of its own that it could not take back leaves
    // the file marked for two users: that ends the run as a failure.
    bool lost = false;
    succeeded = file.claim(lost, &std::cerr);
    if (lost && !succeeded) return false;
    held = lost;
  }
  if (held && file.owner_name() != config.get_value("VRN_USER")) {
    confirm_or_quit("File is checked out by '" + file.owner_name() + "', override checkout? ");
    const bool released = file.checkin(&std::cerr);
    succeeded = file.checkout(&std::cerr) && released && succeeded;
  } else if (held) {
    print_line(std::cout, "File is already checked out.");
  }
  // A copy whose folder could not be reached has no lock of this user's.
  if (file.report_unreachable(&std::cerr)) succeeded = false;
  if (edit) launch_editor(config, path);
  return succeeded;
}

bool get_command(UserFile& file) {
  print_line(std::cout, "This will overwrite the local copy with the most recent remote copy.");
  confirm_or_quit("Are you sure you wish to proceed? ");
  const CopyOutcome outcome = file.get(false, &std::cerr);
  if (outcome != CopyOutcome::refused_newer) return outcome == CopyOutcome::done;

  print_line(std::cout, "");
  print_line(std::cout, "The local file is more recent than all of the remote copies.");
  confirm_or_quit("Are you sure you wish to get the most recent remote copy? ");
  return file.get(true, &std::cerr) == CopyOutcome::done;
}

bool put_command(UserFile& file) {
  print_line(std::cout, "This will overwrite all remote copies with the local copy.");
  confirm_or_quit("Are you sure you wish to proceed? ");
  const CopyOutcome outcome = file.put(false, &std::cerr);
  if (outcome != CopyOutcome::refused_newer) return outcome == CopyOutcome::done;

  print_line(std::cout, "");
  print_line(std::cout, "At least one remote file is more recent than the local file.");
  confirm_or_quit("Are you sure you wish to overwrite all remote files? ");
  return file.put(true, &std::cerr) == CopyOutcome::done;
}

}  // namespace vornik
