// A stand-in for an office program in tests (copied as WINWORD.EXE, soffice.exe, ...): opens
// the file of its last argument as such a program does, and logs what it saw to a log named
// after itself (its own path as started, plus ".log"): its arguments, one a line, then
// whether a lock file stood beside the file ("locked" or "not locked"). Where a file named
// after itself plus ".open" stands, a window of the program is already open: like Word, it
// hands the file to that window and ends at once ("handed over"). Otherwise it keeps the
// file open for a while, as a user would, and then logs whether the editor-open marker
// VRN_EDITOROPEN still stands in its own folder ("marker" or "no marker"): it does while
// the vornik that started it waits for it.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/entry.h"
#include "platform/filesystem.h"

int vornik::run_program(std::vector<std::string> words) {
  if (words.size() < 2) return 2;
  const platform::FileHandle log = platform::open_file(words[0] + ".log", "ab");
  if (!log) return 2;
  std::string text;
  for (std::size_t i = 1; i < words.size(); ++i) text += words[i] + "\n";
  text += platform::stat_path(words.back() + ".LCK").found ? "locked\n" : "not locked\n";
  if (platform::stat_path(words[0] + ".open").found) {
    text += "handed over\n";
  } else {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string::size_type folder_end = words[0].find_last_of("\\/");
    const std::string marker =
        (folder_end == std::string::npos ? std::string() : words[0].substr(0, folder_end + 1)) +
        "VRN_EDITOROPEN";
    text += platform::stat_path(marker).found ? "marker\n" : "no marker\n";
  }
  std::fwrite(text.data(), 1, text.size(), log.get());
  return 0;
}
