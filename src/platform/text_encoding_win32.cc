// Win32: the ANSI code page through MultiByteToWideChar and WideCharToMultiByte, and UTF-16
// to the program's UTF-8 text by the program's own conversion.
#include <windows.h>

#include "platform/text_encoding.h"
#include "platform/wide_text_win32.h"

namespace vornik::platform {

std::string code_page_to_text(std::string_view bytes) {
  if (bytes.empty()) return std::string();
  const int length = static_cast<int>(bytes.size());
  const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  if (units <= 0) return std::string(bytes);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, &wide[0], units);
  return text_of_wide(wide);
}

bool text_to_code_page(std::string_view text, std::string& bytes) {
  bytes.clear();
  if (text.empty()) return true;
  // A system whose ANSI code page is UTF-8 holds every character, in the program's own form.
  if (::GetACP() == CP_UTF8) {
    bytes.assign(text);
    return true;
  }
  const std::wstring wide = wide_text(text);
  const wchar_t* units = wide.data();
  const int length = static_cast<int>(wide.size());
  BOOL used_default = FALSE;
  const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, length, nullptr, 0,
                                         nullptr, &used_default);
  if (size <= 0) {
    bytes.assign(wide.size(), '?');
    return false;
  }
  bytes.assign(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, length, &bytes[0], size, nullptr,
                        &used_default);
  return used_default == FALSE;
}

}  // namespace vornik::platform
