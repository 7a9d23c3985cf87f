// Starts a program as Explorer starts a menu entry's command: in a new console window of its
// own, to which no other process is attached. It then watches the run as a user in front of
// that window would: each time the program waits in the command processor's pause, it reads
// the window's text and presses a key. A Windows program for the tests under Wine (with a
// display, where a new console's window is visible).
//
//   vornik_explorer_start.exe REPORT [--via-cmd] [--piped-input] -- PROGRAM ARGUMENTS...
//
// --via-cmd runs the command through cmd /c in that window, as at a prompt (cmd stays
// attached); --piped-input gives the program an empty pipe as its standard input and sends
// its output to NUL. REPORT gets "pauses: N", "exit: CODE" and then the window's text as it
// stood at the last pause, one line a row.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring quoted(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\"") == std::wstring::npos) return word;
  return L"\"" + word + L"\"";
}

// Whether a command processor whose parent is `parent` runs: that of a pause (or of the
// editor). (The console's own host process is a child too, from the start.)
bool runs_command_processor(DWORD parent) {
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool found = false;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found;
       more = ::Process32NextW(snapshot, &entry)) {
    found = entry.th32ParentProcessID == parent && ::lstrcmpiW(entry.szExeFile, L"cmd.exe") == 0;
  }
  ::CloseHandle(snapshot);
  return found;
}

// The text of the console this process is attached to, one line a row, blanks at the end of
// each row dropped.
std::wstring screen_text() {
  HANDLE out =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::wstring text;
  if (out != INVALID_HANDLE_VALUE && ::GetConsoleScreenBufferInfo(out, &info)) {
    const SHORT width = info.dwSize.X;
    std::vector<wchar_t> row(static_cast<std::size_t>(width));
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
      DWORD read = 0;
      ::ReadConsoleOutputCharacterW(out, row.data(), static_cast<DWORD>(width), COORD{0, y}, &read);
      std::wstring line(row.data(), read);
      line.erase(line.find_last_not_of(L' ') + 1);
      text += line + L"\n";
    }
    text.erase(text.find_last_not_of(L'\n') + 1);
  }
  if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
  return text;
}

void press_a_key() {
  HANDLE in = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return;
  INPUT_RECORD keys[2] = {};
  for (int i = 0; i < 2; ++i) {
    keys[i].EventType = KEY_EVENT;
    keys[i].Event.KeyEvent.bKeyDown = i == 0;
    keys[i].Event.KeyEvent.wRepeatCount = 1;
    keys[i].Event.KeyEvent.wVirtualKeyCode = 'X';
    keys[i].Event.KeyEvent.uChar.UnicodeChar = L'x';
  }
  DWORD written = 0;
  ::WriteConsoleInputW(in, keys, 2, &written);
  ::CloseHandle(in);
}

std::size_t count_of(const std::wstring& text, const std::wstring& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  const std::wstring report = argv[1];
  bool via_cmd = false;
  bool piped_input = false;
  int first = 2;
  for (; first < argc && std::wstring(argv[first]) != L"--"; ++first) {
    via_cmd = via_cmd || std::wstring(argv[first]) == L"--via-cmd";
    piped_input = piped_input || std::wstring(argv[first]) == L"--piped-input";
  }
  std::wstring line;
  for (int i = first + 1; i < argc; ++i) line += (line.empty() ? L"" : L" ") + quoted(argv[i]);
  if (via_cmd) line = L"cmd /c " + line;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  HANDLE pipe_read = nullptr;
  HANDLE pipe_write = nullptr;
  HANDLE nul = nullptr;
  if (piped_input) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    ::CreatePipe(&pipe_read, &pipe_write, &inherit, 0);
    ::SetHandleInformation(pipe_write, HANDLE_FLAG_INHERIT, 0);
    nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                        OPEN_EXISTING, 0, nullptr);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = pipe_read;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
  }
  PROCESS_INFORMATION process{};
  std::vector<wchar_t> command(line.begin(), line.end());
  command.push_back(L'\0');
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, piped_input ? TRUE : FALSE,
                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process)) {
    return 3;
  }
  if (piped_input) ::CloseHandle(pipe_write);  // the input ends at once

  const std::wstring prompt = L"Press any key to continue";
  std::size_t pauses = 0;
  std::wstring shown;
  // A minute at most; a run that waits longer is ended and reported as such.
  DWORD code = 259;
  for (int tick = 0; tick < 600; ++tick) {
    if (::WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) break;
    // Only while the program waits for a command processor of its own has it asked whether
    // its window closes: attaching earlier would make it see a second process there.
    if (!runs_command_processor(process.dwProcessId)) continue;
    ::FreeConsole();
    if (!::AttachConsole(process.dwProcessId)) continue;
    const std::wstring text = screen_text();
    if (count_of(text, prompt) > pauses) {
      pauses = count_of(text, prompt);
      shown = text;
      press_a_key();
    }
    ::FreeConsole();
  }
  if (::WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 259);
    ::WaitForSingleObject(process.hProcess, INFINITE);
  }
  ::GetExitCodeProcess(process.hProcess, &code);

  FILE* out = ::_wfopen(report.c_str(), L"w, ccs=UTF-8");
  if (out == nullptr) return 4;
  std::fwprintf(out, L"pauses: %zu\nexit: %lu\n%ls\n", pauses, code, shown.c_str());
  std::fclose(out);
  return 0;
}
