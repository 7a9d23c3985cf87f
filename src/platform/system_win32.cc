// Win32 implementation of the process-level services.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/system.h"

namespace vornik::platform {

namespace {
constexpr DWORD path_capacity = 260;  // MAX_PATH, the buffers of the calls below
}  // namespace

int run_command(const std::string& command_line) {
  std::fflush(nullptr);
  return std::system(command_line.c_str());
}

void pause() {
  std::fflush(nullptr);
  std::system("pause");
}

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

bool executable_path(std::u16string& path) {
  wchar_t buffer[path_capacity] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, buffer, path_capacity);
  buffer[path_capacity - 1] = L'\0';
  path.assign(reinterpret_cast<const char16_t*>(buffer));
  // A path that fills the whole buffer was cut short.
  return length < path_capacity;
}

bool ansi_to_wide(const std::string& text, std::u16string& wide) {
  wchar_t buffer[path_capacity] = {};
  const int converted = ::MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.c_str(), -1, buffer,
                                              static_cast<int>(path_capacity));
  buffer[path_capacity - 1] = L'\0';
  wide.assign(reinterpret_cast<const char16_t*>(buffer));
  // 0 means the text (with its terminator) did not fit.
  return converted != 0;
}

void end_process(int code) { std::exit(code); }

}  // namespace vornik::platform
