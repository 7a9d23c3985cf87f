// Win32 implementation of the process-level services.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/quoting.h"
#include "platform/system.h"
#include "platform/unicode.h"
#include "platform/wide_text_win32.h"

namespace vornik::platform {

namespace {
constexpr DWORD path_capacity = 260;  // MAX_PATH, the buffers of the calls below
}  // namespace

int run_command(const std::string& command_line) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  return ::_wsystem(wide_text(command_line).c_str());
}

namespace {
constexpr const wchar_t* edit_path_variable = L"VRN_EDIT_PATH";

bool ends_with_ignoring_case(const std::string& text, const char* suffix) {
  const std::size_t length = std::strlen(suffix);
  if (text.size() < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    const char c = text[text.size() - length + i];
    if (std::tolower(static_cast<unsigned char>(c)) != suffix[i]) return false;
  }
  return true;
}

// The program file of an editor that needs nothing of cmd: the editor is the full path of an
// existing .exe or .com file, in double quotes or without blanks, and neither it nor the
// options hold anything that cmd would expand, redirect or join. Empty otherwise.
std::string program_started_directly(const std::string& editor, const std::string& options) {
  if (options.find_first_of("%!^&|<>()") != std::string::npos) return std::string();
  std::string program = editor;
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"') {
    program = program.substr(1, program.size() - 2);
    if (program.find_first_of("\"%!") != std::string::npos) return std::string();
  } else if (program.find_first_of(" \t\"%!^&|<>()") != std::string::npos) {
    return std::string();
  }
  const bool full_path = (program.size() > 2 && program[1] == ':' && program[2] == '\\') ||
                         program.rfind("\\\\", 0) == 0;
  if (!full_path ||
      !(ends_with_ignoring_case(program, ".exe") || ends_with_ignoring_case(program, ".com"))) {
    return std::string();
  }
  const DWORD attributes = ::GetFileAttributesW(wide_text(program).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::string();
  }
  return program;
}

// Starts the program with the command line, as cmd would, and waits for it; -1 when it
// cannot be started.
int start_and_wait(const std::string& program, const std::string& command_line) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::wstring line = wide_text(command_line);  // CreateProcessW may write into it
  if (!::CreateProcessW(wide_text(program).c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
}  // namespace

int run_editor(const std::string& editor, const std::string& options, const std::string& path) {
  // An editor program started without cmd reads the path as one argument and nothing
  // interprets it on the way.
  const std::string program = program_started_directly(editor, options);
  if (!program.empty()) {
    return start_and_wait(program, editor + " " + options + " " + quote_for_windows_argument(path));
  }
  // Otherwise cmd reads the editor and options. It expands %NAME% of every variable even
  // inside double quotes, but Windows' cmd looks no further into the value of one it has
  // expanded: the path goes in a variable, so a % in a name stays. (Wine's cmd does look into
  // it again; there only a directly started editor is safe.) No Windows name holds a double
  // quote, so the quotes keep & | < > ^ ( ) literal. The value is the path as it stands
  // between those quotes, backslashes before the closing one doubled. An empty value would
  // remove the variable, and empty quotes are what it would expand to.
  const std::string quoted = quote_for_windows_argument(path);
  const bool through_variable = !path.empty();
  if (through_variable) {
    ::_wputenv_s(edit_path_variable, wide_text(quoted.substr(1, quoted.size() - 2)).c_str());
  }
  const std::string line =
      editor + " " + options + " " + (through_variable ? "\"%VRN_EDIT_PATH%\"" : "\"\"");
  // cmd /c takes the first and the last double quote off a line that starts with one (an
  // editor in quotes): one more pair around the line leaves it as written.
  const int result = run_command("\"" + line + "\"");
  if (through_variable) ::_wputenv_s(edit_path_variable, L"");
  return result;
}

void pause() { run_command("pause"); }

namespace {
bool is_console(DWORD standard_handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(standard_handle), &mode) != 0;
}
}  // namespace

bool error_output_is_console() { return is_console(STD_ERROR_HANDLE); }
bool input_is_console() { return is_console(STD_INPUT_HANDLE); }

void hide_console_window() {
  if (HWND window = ::GetConsoleWindow()) ::ShowWindow(window, SW_HIDE);
}

void show_console_window() {
  if (HWND window = ::GetConsoleWindow()) ::ShowWindow(window, SW_SHOW);
}

bool console_closes_at_exit() {
  DWORD processes[2] = {};
  if (::GetConsoleProcessList(processes, 2) != 1) return false;
  const HWND window = ::GetConsoleWindow();
  return window != nullptr && ::IsWindowVisible(window) != 0 && input_is_console();
}

std::string program_folder() {
  // Long enough for any path Windows gives a module.
  std::wstring buffer(32768, L'\0');
  const DWORD length =
      ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  const std::string path = utf16_to_utf8(std::u16string(buffer.begin(), buffer.end()));
  const std::string::size_type backslash = path.rfind('\\');
  return backslash == std::string::npos ? std::string() : path.substr(0, backslash + 1);
}

bool executable_path(std::u16string& path) {
  wchar_t buffer[path_capacity] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, buffer, path_capacity);
  buffer[path_capacity - 1] = L'\0';
  path.assign(reinterpret_cast<const char16_t*>(buffer));
  // A path that fills the whole buffer was cut short.
  return length < path_capacity;
}

bool text_to_wide(const std::string& text, std::u16string& wide) {
  wide = utf8_to_utf16(text);
  // The text and its terminator must fit the buffer of 260 code units.
  if (wide.size() < path_capacity) return true;
  wide.resize(path_capacity - 1);
  return false;
}

void end_process(int code) { std::exit(code); }

}  // namespace vornik::platform
