#include "office/owner_files.h"

#include <algorithm>
#include <cstdint>

#include "config/text.h"
#include "platform/text_encoding.h"
#include "platform/unicode.h"

namespace vornik {

namespace {
constexpr std::string_view office_prefix = "~$";
constexpr std::string_view libreoffice_prefix = ".~lock.";

// The extension after the last dot, lower-cased; empty when there is none.
std::string extension_of(std::string_view name) {
  const std::string_view::size_type dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  return to_lower(std::string(name.substr(dot + 1)));
}

bool one_of(const std::string& word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Who writes the "~$" owner file of a file with that extension.
const char* office_program(const std::string& extension) {
  if (one_of(extension, {"doc", "docx", "docm", "dot", "dotx", "rtf"})) return "Word";
  if (one_of(extension, {"xls", "xlsx", "xlsm", "xlsb", "csv"})) return "Excel";
  if (one_of(extension, {"ppt", "pptx", "pptm"})) return "PowerPoint";
  return "Office";
}

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t characters_in(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The text after its first `count` characters.
std::string_view drop_characters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t dropped = 0; dropped < count && at < text.size(); ++dropped) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(at);
}

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool has_control(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return is_control(static_cast<unsigned char>(c)); });
}
}  // namespace

std::vector<OwnerFileName> owner_file_names(std::string_view file_name) {
  std::vector<OwnerFileName> names;
  // An owner file has none of its own (Word's short form of "~$ficeReport.docx" is itself).
  if (file_name.empty() || is_owner_file_name(file_name)) return names;
  const std::string extension = extension_of(file_name);
  const std::string program = office_program(extension);
  // Word shortens the owner file of a long name: the part before the extension counts.
  const std::string_view::size_type dot = file_name.rfind('.');
  const std::string_view stem = file_name.substr(0, dot);
  const std::string_view office_name =
      program == "Word" && characters_in(stem) > 6 ? drop_characters(file_name, 2) : file_name;
  names.push_back({std::string(office_prefix).append(office_name), OwnerFormat::office, program});
  names.push_back({std::string(libreoffice_prefix).append(file_name).append("#"),
                   OwnerFormat::libreoffice, "LibreOffice"});
  if (extension == "dwg" && !stem.empty()) {
    // The drawing's own letter case for the extension: "DWG" gets "DWL".
    const bool upper = file_name.substr(dot + 1) == "DWG";
    names.push_back({std::string(stem).append(upper ? ".DWL" : ".dwl"), OwnerFormat::cad, "CAD"});
  }
  return names;
}

namespace {
// Whether the text begins (or ends) with the lower-case ASCII `part`, in any letter case.
bool starts_with_folded(std::string_view text, std::string_view part) {
  if (text.size() < part.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c) != part[i]) return false;
  }
  return true;
}

bool ends_with_folded(std::string_view text, std::string_view part) {
  return text.size() >= part.size() &&
         starts_with_folded(text.substr(text.size() - part.size()), part);
}
}  // namespace

// Asked of every name a walk lists: no copy of the name is made.
bool is_owner_file_name(std::string_view name, std::string* program) {
  const char* found = nullptr;
  if (name.size() > office_prefix.size() && name.substr(0, 2) == office_prefix) {
    found = program != nullptr ? office_program(extension_of(name)) : "Office";
  } else if (name.size() > libreoffice_prefix.size() + 1 &&
             starts_with_folded(name, libreoffice_prefix) && name.back() == '#') {
    found = "LibreOffice";
  } else if (name.size() > 4 && ends_with_folded(name, ".dwl")) {
    found = "CAD";
  }
  if (found != nullptr && program != nullptr) *program = found;
  return found != nullptr;
}

namespace {
// A little reader of dates and times as the owner files write them.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text(text) {}
  bool at_end() const { return at == text.size(); }
  void skip_blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  }
  bool literal(char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
  }
  // A number of between one and `most` digits.
  bool number(int& value, std::size_t most) {
    std::size_t digits = 0;
    value = 0;
    while (at < text.size() && digits < most && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + (text[at] - '0');
      ++at;
      ++digits;
    }
    return digits > 0;
  }
  // ASCII letters, lower-cased.
  std::string word() {
    std::string letters;
    while (at < text.size() &&
           ((text[at] >= 'a' && text[at] <= 'z') || (text[at] >= 'A' && text[at] <= 'Z'))) {
      letters += static_cast<char>(text[at] | 0x20);
      ++at;
    }
    return letters;
  }
  std::size_t position() const { return at; }
  void go_back_to(std::size_t position) { at = position; }

 private:
  std::string_view text;
  std::size_t at = 0;
};

struct Moment {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
};

std::string two_digits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// "YYYY-MM-DD HH:MM", or empty text for a moment that cannot be.
std::string moment_text(const Moment& m) {
  if (m.year < 1970 || m.year > 9999 || m.month < 1 || m.month > 12 || m.day < 1 || m.day > 31 ||
      m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59) {
    return {};
  }
  return std::to_string(m.year) + "-" + two_digits(m.month) + "-" + two_digits(m.day) + " " +
         two_digits(m.hour) + ":" + two_digits(m.minute);
}

// "H:MM", seconds and "AM" or "PM" optional, then the text's end.
bool read_clock(Cursor& c, Moment& m) {
  int seconds = 0;
  if (!c.number(m.hour, 2) || !c.literal(':') || !c.number(m.minute, 2)) return false;
  if (c.literal(':') && !c.number(seconds, 2)) return false;
  c.skip_blanks();
  const std::string half = c.word();
  if (half == "am" || half == "pm") {
    if (m.hour < 1 || m.hour > 12) return false;
    m.hour = m.hour % 12 + (half == "pm" ? 12 : 0);
  } else if (!half.empty()) {
    return false;
  }
  c.skip_blanks();
  return c.at_end();
}

int month_of(const std::string& word) {
  static constexpr std::string_view months[] = {"january",   "february", "march",    "april",
                                                "may",       "june",     "july",     "august",
                                                "september", "october",  "november", "december"};
  if (word.size() < 3) return 0;
  for (int i = 0; i < 12; ++i) {
    if (months[i].compare(0, word.size(), word) == 0) return i + 1;
  }
  return 0;
}

// The moment of a time line: "2026-12-10 14:02[:05]", "10.12.2026 14:02", "12/10/2026
// 2:02:05 PM" or "[Thursday, ]December 10, 2026 2:02:05 PM"; empty text for anything else.
std::string read_moment(std::string_view line) {
  Moment m;
  Cursor c(trim_view(line));
  int first = 0;
  if (c.number(first, 4)) {
    const std::size_t after_first = c.position();
    if (after_first == 4 && c.literal('-')) {  // year first
      m.year = first;
      if (!c.number(m.month, 2) || !c.literal('-') || !c.number(m.day, 2)) return {};
      if (!c.literal(' ') && !c.literal('T')) return {};
    } else if (c.literal('.')) {  // day first
      m.day = first;
      if (!c.number(m.month, 2) || !c.literal('.') || !c.number(m.year, 4)) return {};
    } else if (c.literal('/')) {  // month first
      m.month = first;
      if (!c.number(m.day, 2) || !c.literal('/') || !c.number(m.year, 4)) return {};
    } else {
      return {};
    }
  } else {
    std::string word = c.word();
    if (c.literal(',')) {  // the weekday
      c.skip_blanks();
      word = c.word();
    }
    m.month = month_of(word);
    c.skip_blanks();
    if (m.month == 0 || !c.number(m.day, 2) || !c.literal(',')) return {};
    c.skip_blanks();
    if (!c.number(m.year, 4)) return {};
  }
  c.skip_blanks();
  return read_clock(c, m) ? moment_text(m) : std::string();
}

// A UTF-16LE name of `units` code units at the start of the bytes: empty when it holds a
// lone surrogate or a control character.
std::string utf16_name(std::string_view bytes, std::size_t units) {
  std::u16string name;
  for (std::size_t i = 0; i < units; ++i) {
    name += static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                  static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i];
    if (unit < 0x20 || unit == 0x7F) return {};
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 == name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return {};
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return {};
    }
  }
  return platform::utf16_to_utf8(name);
}

OwnerInfo known_owner(std::string name, std::string computer = {}, std::string since = {}) {
  OwnerInfo owner;
  owner.known = !name.empty();
  if (owner.known) {
    owner.name = std::move(name);
    owner.computer = std::move(computer);
    owner.since = std::move(since);
  }
  return owner;
}
}  // namespace

OwnerInfo read_office_owner(std::string_view bytes) {
  bytes = bytes.substr(0, owner_file_most_bytes);
  constexpr std::size_t ansi_field = 54;  // the length byte and 53 bytes of name and blanks
  constexpr std::size_t wide_start = ansi_field + 2;
  // The UTF-16 name holds every character; the ANSI one only those of the code page.
  if (bytes.size() >= wide_start) {
    const std::size_t units =
        static_cast<unsigned char>(bytes[ansi_field]) |
        static_cast<std::size_t>(static_cast<unsigned char>(bytes[ansi_field + 1])) << 8;
    if (units > 0 && wide_start + 2 * units <= bytes.size()) {
      std::string name = utf16_name(bytes.substr(wide_start), units);
      if (!name.empty()) return known_owner(trim(std::move(name)));
    }
  }
  if (bytes.size() < ansi_field) return {};
  const std::size_t length = static_cast<unsigned char>(bytes[0]);
  if (length == 0 || length >= ansi_field) return {};
  const std::string_view name = bytes.substr(1, length);
  const std::string_view padding = bytes.substr(1 + length, ansi_field - 1 - length);
  const bool padded =
      std::all_of(padding.begin(), padding.end(), [](char c) { return c == ' ' || c == '\0'; });
  if (!padded || has_control(name)) return {};
  return known_owner(trim(platform::code_page_to_text(name)));
}

OwnerInfo read_libreoffice_owner(std::string_view bytes) {
  // A file that filled the whole read may go on past it: its last field is then not whole.
  const bool whole = bytes.size() < owner_file_most_bytes;
  bytes = bytes.substr(0, owner_file_most_bytes);
  // Fields end at a comma, the record at a semicolon; a backslash takes the next character
  // as it is.
  std::vector<std::string> fields(1);
  bool ended = false;
  for (std::size_t i = 0; i < bytes.size() && !ended; ++i) {
    const char c = bytes[i];
    if (c == '\\' && i + 1 < bytes.size()) {
      fields.back() += bytes[++i];
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';') {
      ended = true;
    } else {
      fields.back() += c;
    }
  }
  constexpr std::size_t name_fields = 4;  // full name, user, computer, time
  if (fields.size() <= name_fields || (whole && !ended)) return {};
  for (std::size_t i = 0; i < name_fields; ++i) {
    if (!platform::is_valid_utf8(fields[i]) || has_control(fields[i])) return {};
  }
  std::string name = trim(fields[0]);
  if (name.empty()) name = trim(fields[1]);
  // "dd.mm.yyyy hh:mm"; another form is left unshown.
  return known_owner(std::move(name), trim(fields[2]), read_moment(fields[3]));
}

OwnerInfo read_cad_owner(std::string_view bytes) {
  const bool whole = bytes.size() < owner_file_most_bytes;
  bytes = bytes.substr(0, owner_file_most_bytes);
  // Text lines: no control characters but tabs and line ends, a carriage return only before
  // a line feed.
  bool plain_text = true;
  for (std::size_t i = 0; i < bytes.size() && plain_text; ++i) {
    const char c = bytes[i];
    plain_text = !is_control(static_cast<unsigned char>(c)) || c == '\n' || c == '\t' ||
                 (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] == '\n'));
  }
  // The user's line must be whole: a file cut inside it names a part of somebody.
  if (!plain_text || bytes.find('\n') == std::string_view::npos) return {};
  const std::string text = text_of_file(std::string(bytes));
  std::vector<std::string> lines;
  std::string_view rest = text;
  std::string_view line;
  while (take_text_line(rest, line)) lines.emplace_back(trim_view(line));
  // A last line without its line end is whole only when the whole file was read.
  if (!whole && !text.empty() && text.back() != '\n') lines.pop_back();
  if (lines.empty()) return {};
  return known_owner(lines[0], lines.size() > 1 ? lines[1] : std::string(),
                     lines.size() > 2 ? read_moment(lines[2]) : std::string());
}

OwnerInfo read_owner(OwnerFormat format, std::string_view bytes) {
  switch (format) {
    case OwnerFormat::office:
      return read_office_owner(bytes);
    case OwnerFormat::libreoffice:
      return read_libreoffice_owner(bytes);
    case OwnerFormat::cad:
      return read_cad_owner(bytes);
  }
  return {};
}

}  // namespace vornik
