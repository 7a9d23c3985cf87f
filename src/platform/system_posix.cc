// POSIX stand-in for the process-level services.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/code_units.h"
#include "platform/executable_posix.h"
#include "platform/quoting.h"
#include "platform/system.h"
#include "platform/unicode.h"

namespace vornik::platform {

namespace {
constexpr std::size_t path_capacity = 260;  // as the Win32 buffers of the same calls

// The host's bytes as UTF-16: as UTF-8 where they are valid UTF-8 (names on a Linux host
// are), otherwise every byte the code unit of the same value; as far as the 260-unit buffer
// of the Win32 calls reaches (terminator included). False when the text was cut short.
bool widen_within_buffer(const std::string& text, std::u16string& wide) {
  wide = is_valid_utf8(text) ? utf8_to_utf16(text) : widen_bytes(text);
  if (wide.size() < path_capacity) return true;
  wide.resize(path_capacity - 1);
  return false;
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

bool console_closes_at_exit() { return false; }

std::string program_folder() {
  std::string path = running_executable();
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  path.resize(slash + 1);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool executable_path(std::u16string& path) {
  return widen_within_buffer(running_executable(), path);
}

bool text_to_wide(const std::string& text, std::u16string& wide) {
  return widen_within_buffer(text, wide);
}

void prepare_standard_output() {}
void use_utf8_for_redirected_output() {}

void end_process(int code) { std::exit(code); }

}  // namespace vornik::platform
