#include "doubles/system_double.h"

#include <cstdio>
#include <cstdlib>

#include "platform/code_units.h"
#include "platform/system.h"

namespace vornik::testing {

SystemDouble& system_double() {
  static SystemDouble instance;
  return instance;
}

void reset_system_double() { system_double() = SystemDouble(); }

}  // namespace vornik::testing

namespace vornik::platform {

using vornik::testing::system_double;

int run_command(const std::string& command_line) {
  system_double().events.push_back("run:" + command_line);
  if (system_double().on_run) system_double().on_run(command_line);
  return system_double().command_result;
}

int run_editor(const std::string& editor, const std::string& options, const std::string& path) {
  system_double().events.push_back("editor:" + editor + "|" + options + "|" + path);
  if (system_double().on_run) system_double().on_run(path);
  return system_double().command_result;
}

void pause() { system_double().events.emplace_back("pause"); }
bool error_output_is_console() { return system_double().console; }
bool input_is_console() { return system_double().console; }
void hide_console_window() { system_double().events.emplace_back("hide"); }
void show_console_window() { system_double().events.emplace_back("show"); }

bool console_closes_at_exit() { return system_double().console_closes; }
std::string program_folder() { return system_double().program_folder; }

bool executable_path(std::u16string& path) {
  path = system_double().executable;
  return !system_double().executable_cut_short;
}

// As the Win32 call into its 260-unit buffer: every byte becomes one code unit.
bool text_to_wide(const std::string& text, std::u16string& wide) {
  wide = widen_bytes(text);
  return wide.size() < 260;
}

void use_utf8_for_redirected_output() {}

// Nothing below the driver ends the process, and the tests do not run the driver's own
// ending: a call here is a fault, which ends the test program loudly.
void end_process(int code) {
  std::fprintf(stderr, "end_process(%d) called in a test\n", code);
  std::abort();
}

}  // namespace vornik::platform
