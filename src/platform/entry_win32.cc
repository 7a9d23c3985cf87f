// Win32 entry point: the command line as Windows keeps it, in UTF-16, so that a name in any
// script arrives whole (the narrow argv would hold "?" for what the ANSI code page lacks).
#include <string>
#include <utility>
#include <vector>

#include "platform/entry.h"
#include "platform/system.h"
#include "platform/wide_text_win32.h"

int wmain(int argc, wchar_t** argv) {
  vornik::platform::prepare_standard_output();
  std::vector<std::string> words;
  words.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) words.push_back(vornik::platform::text_of_wide(argv[i]));
  return vornik::run_program(std::move(words));
}
