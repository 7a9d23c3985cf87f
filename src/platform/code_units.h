// Texts whose bytes and 16-bit code units map one to one, as ISO 8859-1 does: how the POSIX
// stand-in (and the test doubles) turn names and paths into the wide texts of the Win32 calls
// they stand in for, and back.
#ifndef VORNIK_PLATFORM_CODE_UNITS_H
#define VORNIK_PLATFORM_CODE_UNITS_H

#include <string>
#include <string_view>

namespace vornik::platform {

// Each byte becomes the code unit of the same value.
inline std::u16string widen_bytes(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (const char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  return wide;
}

// Each code unit becomes the byte of the same value; one above 0xFF has none and becomes '?'.
inline std::string narrow_units(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t unit : text) narrow.push_back(static_cast<char>(unit <= 0xFF ? unit : '?'));
  return narrow;
}

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_CODE_UNITS_H
