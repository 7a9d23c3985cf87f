// The readers of the office programs' owner files, and the names of owner files, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "office/owner_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const vornik::OwnerFormat format :
       {vornik::OwnerFormat::office, vornik::OwnerFormat::libreoffice, vornik::OwnerFormat::cad}) {
    const vornik::OwnerInfo owner = vornik::read_owner(format, bytes);
    // A name is shown only when one was read, and nothing shown holds a line end.
    if (owner.known == owner.name.empty()) __builtin_trap();
    for (const std::string* text : {&owner.name, &owner.computer, &owner.since}) {
      if (text->find_first_of("\r\n", 0) != std::string::npos) __builtin_trap();
    }
    if (!owner.since.empty() && owner.since.size() != 16) __builtin_trap();
  }
  // The names beside a file are owner files' names, and an owner file has none.
  for (const vornik::OwnerFileName& name : vornik::owner_file_names(bytes)) {
    if (!vornik::is_owner_file_name(name.name)) __builtin_trap();
    if (!vornik::owner_file_names(name.name).empty()) __builtin_trap();
  }
  return 0;
}
