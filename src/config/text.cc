/*
 * ASCII-only helpers for letter case, trimming, backslash paths and splitting lines, plus reading
 * and writing a user's text files. A file's bytes are taken as UTF-8 when they are valid UTF-8 and
 * as the ANSI code page otherwise, and text is written in the code page where it fits.
 */
#include "config/text.h"

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "platform/unicode.h"

namespace vornik {

std::string to_lower(std::string text) {
  for (char& c : text) {
    // 'A' plus 32 gives 'a'. Bytes 128 to 255 fall outside 'A' to 'Z' whether char is signed or
    // not, so they stay.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return text;
}

std::string trim(std::string text) { return std::string(trim_view(text)); }

std::string_view trim_view(std::string_view text) {
  static constexpr std::string_view blanks = " \t\r\n";
  const std::string_view::size_type first = text.find_first_not_of(blanks);
  // Empty or all-blank text gives an empty view, never arithmetic on npos.
  if (first == std::string_view::npos) return {};
  // "  x  ": first is 2, the last non-blank is 2, so the length is 1.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view path_name(std::string_view path) {
  const std::string_view::size_type backslash = path.rfind('\\');
  return backslash == std::string_view::npos ? path : path.substr(backslash + 1);
}

std::string_view path_folder(std::string_view path) {
  const std::string_view::size_type backslash = path.rfind('\\');
  return backslash == std::string_view::npos ? std::string_view() : path.substr(0, backslash);
}

// The strict size test keeps the folder itself from lying under itself, and the backslash test
// rejects "docs2" under "docs".
bool lies_under(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '\\';
}

bool take_text_line(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const std::string_view::size_type end = text.find('\n');
  line = text.substr(0, end);
  // With no line feed left, the whole rest is the line and the text ends.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

std::string text_of_file(std::string bytes) {
  static constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  // A byte-order mark is dropped only from valid UTF-8; otherwise the mark is read with the code
  // page like the other bytes.
  if (!platform::is_valid_utf8(bytes)) return platform::code_page_to_text(bytes);
  if (std::string_view(bytes).substr(0, byte_order_mark.size()) == byte_order_mark) {
    bytes.erase(0, byte_order_mark.size());
  }
  return bytes;
}

platform::WholeRead read_text_file(const std::string& path, std::string& text,
                                   platform::FileStatus* status, Settle settled) {
  std::string bytes;
  const platform::WholeRead outcome = settled == Settle::yes
                                          ? platform::read_whole_settled(path, bytes, status)
                                          : platform::file_system().read_whole(path, bytes, status);
  // The bytes are converted even after a failed read, so text holds what was read.
  text = text_of_file(std::move(bytes));
  return outcome;
}

std::string file_bytes_of_text(const std::string& text) {
  std::string bytes;
  // Where the code-page conversion fails, the UTF-8 text is the bytes.
  return platform::text_to_code_page(text, bytes) ? bytes : text;
}

}  // namespace vornik
