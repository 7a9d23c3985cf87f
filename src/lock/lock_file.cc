/*
 * Names lock files, writes their content as user, "||" and e-mail, and reads that content back
 * into a holder.
 */
#include "lock/lock_file.h"

#include "config/text.h"

namespace vornik {

namespace {
constexpr char separator[] = "||";
}  // namespace

std::string lock_path_of(const std::string& copy) { return copy + ".LCK"; }

bool is_lock_file_name(const std::string& path) {
  // Compares the last four characters lowered, so "a.LCK" and "a.lck" both match; a path shorter
  // than four never does.
  return path.size() >= 4 && to_lower(path.substr(path.size() - 4)) == ".lck";
}

std::string lock_content(const std::string& user, const std::string& email) {
  return user + separator + email;
}

LockHolder parse_lock_text(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
    // A CR is dropped only when an LF follows it; a lone CR stays in the text.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(bytes[i]);
  }
  if (text.find(separator) == std::string::npos) return {text, text};
  const std::string trimmed = trim(text);
  const std::string::size_type split = trimmed.find(separator);
  // split + 2 skips both characters of the separator, so a second "||" stays inside the e-mail.
  return {trimmed.substr(0, split), trimmed.substr(split + 2)};
}

}  // namespace vornik
