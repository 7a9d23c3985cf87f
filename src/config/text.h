// Text functions that the whole program shares. Texts are the program's text: UTF-8 on
// Windows, the host's bytes on POSIX. The functions below touch only ASCII bytes (letters,
// blanks, line ends), which never occur inside a longer UTF-8 character, and nothing depends
// on the locale.
#ifndef VORNIK_CONFIG_TEXT_H
#define VORNIK_CONFIG_TEXT_H

#include <string>
#include <string_view>

#include "platform/filesystem.h"

namespace vornik {

// The bytes A to Z become a to z; every other byte, 128 to 255 included, stays.
std::string to_lower(std::string text);

// Strips blank, tab, carriage return and line feed at both ends; nothing else.
std::string trim(std::string text);
// The same, as a view into the text, for a caller that keeps only a piece of it.
std::string_view trim_view(std::string_view text);

// A path's last level, the text after its last backslash (the whole path where there is
// none), and the folder before it (empty where there is none), as views into the path.
std::string_view path_name(std::string_view path);
std::string_view path_folder(std::string_view path);
// Whether the path lies below the folder: the folder's text, a backslash, and more (letter
// case counts).
bool lies_under(std::string_view path, std::string_view folder);

// Takes one line off the front of a text file's text: up to the next line feed, without it
// and without a carriage return before it, so CR LF files read like LF files. False once the
// text has ended. The line is a view into the text.
bool take_text_line(std::string_view& text, std::string_view& line);

// The bytes of a text file a user writes (vornik.conf, a site file, a lock file) as the
// program's text: as they stand when they are valid UTF-8, a leading byte-order mark dropped;
// otherwise read in the system's ANSI code page. ASCII reads the same either way.
std::string text_of_file(std::string bytes);

// Reads such a file whole, as the program's text (text_of_file). Tells how the read went, and
// with status given the file's status, as the file-system table's whole read does; text holds what
// was read.
// With `settled`, a file found empty is read again while its writer may still write it
// (platform::read_whole_settled).
enum class Settle { no, yes };
platform::WholeRead read_text_file(const std::string& path, std::string& text,
                                   platform::FileStatus* status = nullptr,
                                   Settle settled = Settle::no);

// The bytes a text is written to such a file in: the ANSI code page where every character
// fits it, which are the bytes earlier versions wrote and read; otherwise UTF-8.
std::string file_bytes_of_text(const std::string& text);

}  // namespace vornik

#endif  // VORNIK_CONFIG_TEXT_H
