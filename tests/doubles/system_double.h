// A stand-in for the process-level services of platform/system.h that records what the
// program asked of them, in order, instead of running commands, touching the console or
// ending the process.
#ifndef VORNIK_TESTS_DOUBLES_SYSTEM_DOUBLE_H
#define VORNIK_TESTS_DOUBLES_SYSTEM_DOUBLE_H

#include <functional>
#include <string>
#include <vector>

namespace vornik::testing {

struct SystemDouble {
  // "hide", "show", "pause", "run:" followed by the command line, and "editor:" followed by
  // the editor, its options and the path, each ended by a bar but the last.
  std::vector<std::string> events;
  // Called with the command line, or the editor's path, while the command "runs".
  std::function<void(const std::string&)> on_run;
  int command_result = 0;
  // What executable_path reports, and whether the platform cut it short.
  std::u16string executable = u"C:\\Tools\\vornik\\vornik.exe";
  bool executable_cut_short = false;
  // Whether standard error and standard input are a console.
  bool console = false;
  // Whether the console window closes as the run ends (started from an Explorer entry).
  bool console_closes = false;
  // What program_folder reports.
  std::string program_folder;
};

// The one double of the test program, made new again by reset_system_double().
SystemDouble& system_double();
void reset_system_double();

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_DOUBLES_SYSTEM_DOUBLE_H
