// Lock files: a copy's full name plus ".LCK", holding the holder's name, "||" and e-mail.
#ifndef VORNIK_LOCK_LOCK_FILE_H
#define VORNIK_LOCK_LOCK_FILE_H

#include <string>

namespace vornik {

// The lock file that marks a copy as held.
std::string lock_path_of(const std::string& copy);

// True when a path names a lock file: its last four characters are ".lck" in any case.
bool is_lock_file_name(const std::string& path);

// The bytes of a lock file written by a user.
std::string lock_content(const std::string& user, const std::string& email);

struct LockHolder {
  std::string user;
  std::string email;
};

// Reads a lock file's bytes as a text file: the text ends at the first NUL and CR LF reads as
// LF. Without "||" the whole text is both name and e-mail, untrimmed; otherwise the trimmed
// text splits at its first "||" and everything after it is the e-mail.
LockHolder parse_lock_text(const std::string& bytes);

}  // namespace vornik

#endif  // VORNIK_LOCK_LOCK_FILE_H
