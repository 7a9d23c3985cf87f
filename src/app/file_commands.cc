#include "app/file_commands.h"

#include <iostream>

#include "app/console.h"
#include "app/failure_text.h"
#include "app/owner_lines.h"
#include "app/progress_line.h"
#include "config/text.h"
#include "edit/editor.h"
#include "platform/system.h"

namespace vornik {

namespace {
// A lock file that names nobody is never written: colleagues would see "checked out by ''".
bool user_is_set(const std::string& user) {
  if (!user.empty()) return true;
  print_line(std::cerr, "VRN_USER is not set in vornik.conf.");
  return false;
}

// Whoever has the file open in an office program, each owner file once: a notice, never a
// refusal.
void name_who_has_it_open(const UserFile& file) {
  for (const OwnerFile& owner : file.owner_files()) print_notice(std::cout, open_notice(owner));
}

// An owner file is its program's, never a copy's: get and put leave it alone.
bool is_kept_by_a_program(const std::string& path) {
  std::string program;
  if (!is_owner_file_name(path_name(path), &program)) return false;
  print_line(std::cerr, "'" + path + "' is kept by " + program +
                            " while a file is open; vornik never copies it.");
  return true;
}

// A long copy shows how far it has come, on a console only, and is gone when it ends. It is
// drawn from the start of the line, so only where the answer typed at the console has ended
// the question's line: with answers from a pipe the question still stands there.
bool progress_shown() {
  return platform::error_output_is_console() && platform::input_is_console();
}

// get and put with their progress line, erased before their failures are said.
CopyOutcome get_copy(UserFile& file, Force force, const std::string& path, std::ostream& err) {
  Failures failures;
  CopyOutcome outcome = CopyOutcome::failed;
  {
    ProgressLine line(err, path, progress_shown());
    outcome = file.get(force, &failures, [&line](std::int64_t done, std::int64_t total) {
      line.update(done, total);
    });
  }
  say_failures(err, failures);
  return outcome;
}

CopyOutcome put_copies(UserFile& file, Force force, std::ostream& err) {
  Failures failures;
  CopyOutcome outcome = CopyOutcome::failed;
  {
    ProgressLine line(err, std::string(path_name(file.local_file())), progress_shown());
    outcome = file.put(force, &failures, [&line](std::int64_t done, std::int64_t total) {
      line.update(done, total);
    });
  }
  say_failures(err, failures);
  return outcome;
}

// A file that no line of the site file mirrors has no copy to lock, get or put: a typo in the
// site file, or a relative path.
std::string no_group_line(const std::string& path) {
  return "'" + path + "' is in no mirror group of the site file.";
}

// After the lock work: the copy get would take, where it holds other bytes than the local
// file. checkout names it; edit asks whether to get it first. A file in no mirror group is
// named there instead. A notice never fails the run; a get that fails does.
bool offer_newer_copy(UserFile& file, const std::string& path, AfterCheckout after) {
  if (!file.in_mirror_group()) {
    print_notice(std::cout, no_group_line(path));
    return true;
  }
  const std::string newer = file.newer_copy();
  if (newer.empty()) return true;
  if (after != AfterCheckout::edit) {
    print_notice(std::cout,
                 "A newer copy is at '" + newer + "': get it before you change the file.");
    return true;
  }
  if (!ask_yes_no("A newer copy is at '" + newer + "'. Get it before editing? ")) return true;
  return get_copy(file, Force::no, path, std::cerr) != CopyOutcome::failed;
}
}  // namespace

RunEnd checkout_command(const Config& config, UserFile& file, const std::string& path,
                        AfterCheckout after) {
  name_who_has_it_open(file);
  const std::string user = config.settings().user;
  bool succeeded = true;
  Failures failures;
  bool held = file.is_checked_out();
  if (!held) {
    if (!user_is_set(user)) return RunEnd::failed;
    // Another run may take the file at this very moment: then this one backs off and goes on
    // as if it had found the file held. A lock of its own that it could not take back leaves
    // the file marked for two users: that ends the run as a failure.
    bool lost = false;
    succeeded = file.claim(lost, &failures);
    say_failures(std::cerr, failures);
    if (lost && !succeeded) return RunEnd::failed;
    held = lost;
  }
  if (held && file.owner_name() != user) {
    if (!confirm("File is checked out by '" + file.owner_name() + "', override checkout? ")) {
      return RunEnd::quit;
    }
    if (!user_is_set(user)) return RunEnd::failed;
    const bool released = file.checkin(&failures);
    succeeded = file.checkout(&failures) && released && succeeded;
    say_failures(std::cerr, failures);
  } else if (held) {
    print_line(std::cout, "File is already checked out.");
    // A lock that a share that was away left partial is completed where it is missing.
    if (file.lock_missing()) {
      if (!user_is_set(user)) return RunEnd::failed;
      succeeded = file.complete_checkout(&failures) && succeeded;
      say_failures(std::cerr, failures);
    }
  }
  // A copy whose folder could not be reached has no lock of this user's.
  if (file.report_unreachable(&failures)) succeeded = false;
  say_failures(std::cerr, failures);
  succeeded = offer_newer_copy(file, path, after) && succeeded;
  if (after == AfterCheckout::edit) {
    // The editor hides this window: what was said must be read first.
    let_notices_be_read(!succeeded);
    launch_editor(config, path);
  }
  return succeeded ? RunEnd::done : RunEnd::failed;
}

namespace {
RunEnd end_of(CopyOutcome outcome) {
  return outcome == CopyOutcome::done ? RunEnd::done : RunEnd::failed;
}
}  // namespace

namespace {
// get and put of a file in no mirror group would copy nothing: a failure, said before any
// question.
bool in_no_group(const UserFile& file, const std::string& path) {
  if (file.in_mirror_group()) return false;
  print_line(std::cerr, no_group_line(path));
  return true;
}
}  // namespace

RunEnd get_command(UserFile& file, const std::string& path) {
  if (is_kept_by_a_program(path) || in_no_group(file, path)) return RunEnd::failed;
  print_line(std::cout, "This will overwrite the local copy with the most recent remote copy.");
  if (!confirm("Are you sure you wish to proceed? ")) return RunEnd::quit;
  const CopyOutcome outcome = get_copy(file, Force::no, path, std::cerr);
  if (outcome != CopyOutcome::refused_newer) return end_of(outcome);

  print_line(std::cout, "");
  print_line(std::cout, "The local file is more recent than all of the remote copies.");
  if (!confirm("Are you sure you wish to get the most recent remote copy? ")) return RunEnd::quit;
  return end_of(get_copy(file, Force::yes, path, std::cerr));
}

RunEnd put_command(const Config& config, UserFile& file, const std::string& path) {
  if (is_kept_by_a_program(path) || in_no_group(file, path)) return RunEnd::failed;
  // Whoever holds the file is told before being asked to overwrite that user's copies.
  if (file.is_checked_out() && file.owner_name() != config.settings().user) {
    print_notice(std::cout, "File is checked out by '" + file.owner_name() + "'.");
  }
  name_who_has_it_open(file);
  print_line(std::cout, "This will overwrite all remote copies with the local copy.");
  if (!confirm("Are you sure you wish to proceed? ")) return RunEnd::quit;
  return put_confirmed(file);
}

RunEnd put_confirmed(UserFile& file, const ConsoleStreams& console) {
  const CopyOutcome outcome = put_copies(file, Force::no, console.err);
  if (outcome != CopyOutcome::refused_newer) return end_of(outcome);

  print_line(console.out, "");
  print_line(console.out, "At least one remote file is more recent than the local file.");
  if (!confirm("Are you sure you wish to overwrite all remote files? ", console)) {
    return RunEnd::quit;
  }
  return end_of(put_copies(file, Force::yes, console.err));
}

}  // namespace vornik
