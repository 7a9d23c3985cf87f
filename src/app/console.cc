/*
 * Prints lines and questions on the console and decides whether a run ends with the platform's
 * pause, through one flag shared by print_notice, let_notices_be_read, forget_notices and
 * finish_run. A notice sets the flag; a pause taken by let_notices_be_read, or any finish_run,
 * clears it. Both standard streams are flushed before each pause and before the process is ended,
 * so nothing printed is lost behind the pause.
 */
#include "app/console.h"

#include "platform/system.h"

namespace vornik {

ConsoleStreams standard_console() { return {std::cin, std::cout, std::cerr}; }

void print_line(std::ostream& out, const std::string& text) { out << text << std::endl; }

namespace {
// One run a process: whether a notice was printed and not yet read at a pause.
bool notice_unread = false;
}  // namespace

void print_notice(std::ostream& out, const std::string& text) {
  print_line(out, text);
  notice_unread = true;
}

void let_notices_be_read(bool failure_shown) {
  // Without a window that closes at exit nothing happens and the flag stays set; a shown failure
  // alone is enough to pause there.
  if ((notice_unread || failure_shown) && platform::console_closes_at_exit()) {
    std::cout.flush();
    std::cerr.flush();
    platform::pause();
    notice_unread = false;
  }
}

void forget_notices() { notice_unread = false; }

char read_answer(std::istream& in) {
  char answer = '\0';
  // A failed extraction, such as at the end of input, gives '\0', which every yes/no question
  // takes as a refusal.
  if (!(in >> answer)) return '\0';
  return answer;
}

bool ask_yes_no(const std::string& question, std::istream& in, std::ostream& out) {
  out << question << std::flush;
  const char answer = read_answer(in);
  return answer == 'y' || answer == 'Y';
}

bool confirm(const std::string& question, const ConsoleStreams& console) {
  if (ask_yes_no(question, console.in, console.out)) return true;
  print_line(console.out, "Quitting.");
  return false;
}

int finish_run(RunEnd end) {
  std::cout.flush();
  std::cerr.flush();
  // quit and failed always pause, whatever the console; done pauses only for an unread notice in a
  // closing window; failed_at_once never does.
  if (end == RunEnd::quit || end == RunEnd::failed ||
      (end == RunEnd::done && notice_unread && platform::console_closes_at_exit())) {
    platform::pause();
  }
  notice_unread = false;
  // done and quit give 0, failed and failed_at_once give 1.
  return end == RunEnd::done || end == RunEnd::quit ? 0 : 1;
}

bool loaded_or_said(LoadStatus status, const std::string& what, const std::string& advice) {
  if (status == LoadStatus::loaded) return true;
  print_line(std::cerr, what + ": File not found.");
  print_line(std::cerr, "");
  print_line(std::cerr, advice);
  return false;
}

RunEnd failed_with(const std::string& message) {
  print_line(std::cerr, message);
  return RunEnd::failed;
}

void exit_with_pause(int code) { exit_program(code, true); }

void exit_program(int code, bool pause_first) {
  std::cout.flush();
  std::cerr.flush();
  if (pause_first) platform::pause();
  platform::end_process(code);
}

}  // namespace vornik
