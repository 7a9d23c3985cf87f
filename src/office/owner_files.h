// Owner files: the small files that office programs leave beside a document while it is
// open, naming who opened it. vornik reads them to say who has a file open; it never writes,
// moves, copies or deletes one.
//
//   Word, Excel, PowerPoint  "~$" and the name (Word drops the name's first two characters
//                            when the part before the extension is longer than six); 162
//                            bytes: the user's name in the ANSI code page after a length
//                            byte, and from byte 54 its length in 16 bits and the name in
//                            UTF-16LE
//   LibreOffice              ".~lock." and the name and "#": one line "full name,user,
//                            computer,dd.mm.yyyy hh:mm,profile;"
//   CAD (.dwg)               the name with ".dwl" for ".dwg": lines of the user name, the
//                            computer and the time it was opened
//
// The readers take at most owner_file_most_bytes and never trust a length they have not read.
#ifndef VORNIK_OFFICE_OWNER_FILES_H
#define VORNIK_OFFICE_OWNER_FILES_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vornik {

// The most bytes of an owner file that are read; every format puts what is shown first.
constexpr std::size_t owner_file_most_bytes = 512;

enum class OwnerFormat { office, libreoffice, cad };

// One owner file a program would leave beside a file: its name and who writes it.
struct OwnerFileName {
  std::string name;
  OwnerFormat format = OwnerFormat::office;
  std::string program;  // "Word", "Excel", "PowerPoint", "Office", "LibreOffice" or "CAD"
};

// The owner files that could stand beside a file of that name (no folder), in the order they
// are shown: the office one, LibreOffice's, and for a .dwg the CAD one. None for a name that
// is itself an owner file's.
std::vector<OwnerFileName> owner_file_names(std::string_view file_name);

// Whether a name (no folder) is one an office program gives its owner files: "~$...",
// ".~lock....#" or "....dwl", in any letter case. The program's name for it, when given.
bool is_owner_file_name(std::string_view name, std::string* program = nullptr);

// Who an owner file names. known is false when its bytes could not be read as its format:
// empty, cut short or foreign. computer and since (local time as "YYYY-MM-DD HH:MM") are empty
// where the file does not hold them.
struct OwnerInfo {
  bool known = false;
  std::string name;
  std::string computer;
  std::string since;
};

// An owner file found beside a copy of a file: who has that copy open, as its program says.
struct OwnerFile {
  std::string program;
  OwnerInfo owner;
  std::string copy;       // the copy it stands beside
  bool at_local = false;  // that copy is the local file
};

OwnerInfo read_office_owner(std::string_view bytes);
OwnerInfo read_libreoffice_owner(std::string_view bytes);
OwnerInfo read_cad_owner(std::string_view bytes);
OwnerInfo read_owner(OwnerFormat format, std::string_view bytes);

}  // namespace vornik

#endif  // VORNIK_OFFICE_OWNER_FILES_H
