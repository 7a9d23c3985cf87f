// The console conventions every command shares: message lines, one-character questions and
// the two routines through which the process ends early.
#ifndef VORNIK_APP_CONSOLE_H
#define VORNIK_APP_CONSOLE_H

#include <iostream>
#include <string>

#include "config/config.h"

namespace vornik {

// The streams of a run's console: answers come from in; results, notices and questions go
// to out; failure lines to err.
struct ConsoleStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// Standard input, output and error.
ConsoleStreams standard_console();

// Writes text and a line end, then flushes the stream.
void print_line(std::ostream& out, const std::string& text);

// Prints a line that guards work (a newer copy, the holder at put, who has it open, a file
// in no mirror group) as print_line does. Where the console window closes as the run ends
// (started from an Explorer menu entry), a run that printed one ends with the pause, so
// that it can be read; see finish_run.
void print_notice(std::ostream& out, const std::string& text);
// Before something hides the console (the editor of edit): where the window closes as the run
// ends and a notice, or a failure line (failure_shown), stands unread, pauses now; those
// lines then count as read.
void let_notices_be_read(bool failure_shown);
// A new run: no notice printed yet.
void forget_notices();

// Reads one answer by formatted extraction: blanks, tabs, line ends, vertical tabs and form
// feeds are skipped and the next character is the answer; the rest of the line stays for the
// next question. Gives '\0' when the input has ended.
char read_answer(std::istream& in = std::cin);

// Prints the question without a line end, flushes, and reads the answer: true only for y or
// Y. Any other character, and the end of the input, is a refusal.
bool ask_yes_no(const std::string& question, std::istream& in = std::cin,
                std::ostream& out = std::cout);

// How a command's run ends: completed (code 0); refused at a question (code 0, after the
// pause); failed (code 1, after the pause, so that a window opened from Explorer stays open);
// or failed where no pause may wait (code 1: a script reads the output, or the registry).
enum class RunEnd { done, quit, failed, failed_at_once };

// Asks; on a refusal prints "Quitting." and gives false: the run then ends with RunEnd::quit.
bool confirm(const std::string& question, const ConsoleStreams& console = standard_console());

// The pause that the run's end asks for, then its exit code. A run that completed pauses too
// where a notice stands unread and the console window closes as the run ends.
int finish_run(RunEnd end);

// True when the loader read its file. Otherwise "<what>: File not found.", an empty line and
// the advice go to standard error, and false: the run then fails (code 1, after the pause).
bool loaded_or_said(LoadStatus status, const std::string& what, const std::string& advice);

// Prints a failure line to standard error; the run fails (code 1, after the pause).
RunEnd failed_with(const std::string& message);

// Runs the command processor's pause, then ends the process with the code.
[[noreturn]] void exit_with_pause(int code);

// Ends the process with the code, after the pause only when pause_first is set.
[[noreturn]] void exit_program(int code, bool pause_first);

}  // namespace vornik

#endif  // VORNIK_APP_CONSOLE_H
