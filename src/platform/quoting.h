// Quoting of one argument for the command lines that the platform layer builds, so that the
// program started reads it back byte for byte.
#ifndef VORNIK_PLATFORM_QUOTING_H
#define VORNIK_PLATFORM_QUOTING_H

#include <string>

namespace vornik::platform {

// For sh: the text in single quotes, each ' in it written as '\'' (close the quotes, an
// escaped quote, open them again). Nothing inside single quotes is special to sh: no
// expansion of $, backquotes or \, no splitting, no globbing.
inline std::string quote_for_sh(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

// For a Windows program's own reading of its command line (the C run-time's, and
// CommandLineToArgvW): the text in double quotes; backslashes stand for themselves except
// before a double quote, where each is doubled and the quote escaped.
inline std::string quote_for_windows_argument(const std::string& text) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_QUOTING_H
