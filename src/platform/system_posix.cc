// POSIX stand-in for the process-level services.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/code_units.h"
#include "platform/executable_posix.h"
#include "platform/quoting.h"
#include "platform/system.h"

namespace vornik::platform {

namespace {
constexpr std::size_t path_capacity = 260;  // as the Win32 buffers of the same calls

// Every byte becomes the code unit of the same value, as far as the 260-unit buffer of the
// Win32 calls reaches (terminator included); false when the text was cut short.
bool widen_within_buffer(const std::string& text, std::u16string& wide) {
  wide = widen_bytes(text.substr(0, path_capacity - 1));
  return text.size() < path_capacity;
}
}  // namespace

int run_command(const std::string& command_line) {
  std::fflush(nullptr);
  return std::system(command_line.c_str());
}

int run_editor(const std::string& editor, const std::string& options, const std::string& path) {
  return run_command(editor + " " + options + " " + quote_for_sh(path));
}

void pause() {
  std::fputs("Press any key to continue . . . ", stdout);
  std::fflush(stdout);
  std::fgetc(stdin);
}

bool error_output_is_console() { return ::isatty(STDERR_FILENO) == 1; }
bool input_is_console() { return ::isatty(STDIN_FILENO) == 1; }

void hide_console_window() {}
void show_console_window() {}

bool executable_path(std::u16string& path) {
  return widen_within_buffer(running_executable(), path);
}

bool text_to_wide(const std::string& text, std::u16string& wide) {
  return widen_within_buffer(text, wide);
}

void prepare_standard_output() {}

void end_process(int code) { std::exit(code); }

}  // namespace vornik::platform
