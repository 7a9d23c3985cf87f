// Win32 only: the program's UTF-8 text and the wide (UTF-16) strings that the Windows calls
// take and give, converted by the program's own conversion (platform/unicode.h).
#ifndef VORNIK_PLATFORM_WIDE_TEXT_WIN32_H
#define VORNIK_PLATFORM_WIDE_TEXT_WIN32_H

#include <string>
#include <string_view>

#include "platform/unicode.h"

namespace vornik::platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide texts are UTF-16");

inline std::wstring wide_text(std::string_view text) {
  const std::u16string units = utf8_to_utf16(text);
  return std::wstring(units.begin(), units.end());
}

inline std::string text_of_wide(std::wstring_view wide) {
  return utf16_to_utf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_WIDE_TEXT_WIN32_H
