// Ends the program part-way, again and again, as a crash or a closed window would, and checks
// what each round left: a Windows program for the tests under Wine, where the program can only
// be ended from inside (TerminateProcess).
//
//   vornik_kill_rounds.exe REPORT ROUNDS MOST_MS SEED LOCK_TEXT OLD NEW COPY... -- COMMAND...
//
// Each COMMAND is "ANSWERS|COMMAND LINE" (answers with "/" for a line end); the rounds take
// them in turn. A round starts the command line with its answers on standard input, waits a
// random time up to as long as its last whole run took (MOST_MS before the first), so that the
// ends fall all along its run, and ends it if it still runs. Before each round of a command
// line with " put " the first COPY (the local file) gets NEW's bytes and every other COPY
// OLD's, a day older, so that each put has a whole file to copy. After each round every COPY
// must be whole: byte for byte the file OLD or the file NEW; and its lock file (COPY.LCK)
// absent, empty, or exactly LOCK_TEXT. REPORT gets one line a round (its command, "ended" or
// "finished" and the milliseconds waited) and one line for each problem found.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::string narrow(const std::wstring& text) {
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
  return out;
}

// The bytes of a file; false when it cannot be opened.
bool read_bytes(const std::wstring& path, std::string& bytes) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Starts the command line with the answers on standard input (and its output to NUL); gives
// the process, or nullptr.
HANDLE start(const std::wstring& line, const std::string& answers) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) return nullptr;
  ::SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read_end;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  std::vector<wchar_t> command(line.begin(), line.end());
  command.push_back(L'\0');
  const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  ::CloseHandle(read_end);
  ::CloseHandle(nul);
  DWORD written = 0;
  if (started) {
    ::WriteFile(write_end, answers.data(), static_cast<DWORD>(answers.size()), &written, nullptr);
    ::CloseHandle(process.hThread);
  }
  ::CloseHandle(write_end);  // the input ends after the answers
  return started ? process.hProcess : nullptr;
}

bool write_bytes(const std::wstring& path, const std::string& bytes, bool day_older) {
  {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time{};
  time.LowPart = now.dwLowDateTime;
  time.HighPart = now.dwHighDateTime;
  if (day_older) time.QuadPart -= 864000000000ULL;  // in 100 ns
  const FILETIME stamp{time.LowPart, time.HighPart};
  HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool stamped = ::SetFileTime(file, nullptr, nullptr, &stamp) != 0;
  ::CloseHandle(file);
  return stamped;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 10) return 2;
  const std::wstring report_path = argv[1];
  const int rounds = std::stoi(argv[2]);
  const int most_ms = std::stoi(argv[3]);
  std::mt19937 random(static_cast<unsigned>(std::stoul(argv[4])));
  const std::string lock_text = narrow(argv[5]);
  std::string old_bytes;
  std::string new_bytes;
  if (!read_bytes(argv[6], old_bytes) || !read_bytes(argv[7], new_bytes)) return 3;
  std::vector<std::wstring> copies;
  int i = 8;
  for (; i < argc && std::wstring(argv[i]) != L"--"; ++i) copies.emplace_back(argv[i]);
  std::vector<std::pair<std::string, std::wstring>> commands;
  for (++i; i < argc; ++i) {
    const std::wstring word = argv[i];
    const std::wstring::size_type bar = word.find(L'|');
    std::string answers = narrow(word.substr(0, bar));
    for (char& c : answers) c = c == '/' ? '\n' : c;
    commands.emplace_back(answers, word.substr(bar + 1));
  }
  if (copies.empty() || commands.empty()) return 2;

  FILE* report = ::_wfopen(report_path.c_str(), L"w");
  if (report == nullptr) return 4;
  std::vector<int> longest(commands.size(), most_ms);
  for (int round = 0; round < rounds; ++round) {
    const std::size_t which = static_cast<std::size_t>(round) % commands.size();
    const auto& [answers, line] = commands[which];
    if (line.find(L" put ") != std::wstring::npos) {
      for (std::size_t c = 0; c < copies.size(); ++c) {
        if (!write_bytes(copies[c], c == 0 ? new_bytes : old_bytes, c != 0)) {
          std::fprintf(report, "round %d: could not lay out %s\n", round,
                       narrow(copies[c]).c_str());
        }
      }
    }
    // Wine now and then fails a start at once (as its cmd does, about once in a few thousand):
    // nothing ran, and the start is made again.
    HANDLE process = nullptr;
    for (int attempt = 0; attempt < 5 && process == nullptr; ++attempt) {
      if (attempt > 0) ::Sleep(100);
      process = start(line, answers);
    }
    if (process == nullptr) {
      std::fprintf(report, "round %d: could not start %s (error %lu)\n", round,
                   narrow(line).c_str(), ::GetLastError());
      continue;
    }
    const int waited = std::uniform_int_distribution<int>(0, longest[which])(random);
    const ULONGLONG started = ::GetTickCount64();
    const bool finished =
        ::WaitForSingleObject(process, static_cast<DWORD>(waited)) == WAIT_OBJECT_0;
    if (finished) longest[which] = static_cast<int>(::GetTickCount64() - started) + 1;
    if (!finished) ::TerminateProcess(process, 9);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
    std::fprintf(report, "round %d: %s %s after %d ms\n", round, narrow(line).c_str(),
                 finished ? "finished" : "ended", waited);
    for (const std::wstring& copy : copies) {
      std::string bytes;
      if (!read_bytes(copy, bytes)) {
        std::fprintf(report, "PROBLEM round %d: %s cannot be read\n", round, narrow(copy).c_str());
      } else if (bytes != old_bytes && bytes != new_bytes) {
        std::fprintf(report, "PROBLEM round %d: %s is neither copy whole (%zu bytes)\n", round,
                     narrow(copy).c_str(), bytes.size());
      }
      std::string lock;
      if (read_bytes(copy + L".LCK", lock) && !lock.empty() && lock != lock_text) {
        std::fprintf(report, "PROBLEM round %d: %s.LCK holds %s\n", round, narrow(copy).c_str(),
                     lock.c_str());
      }
    }
    std::fflush(report);
  }
  std::fclose(report);
  return 0;
}
