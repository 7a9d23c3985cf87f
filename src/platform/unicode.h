// UTF-8 and UTF-16, converted without the host's help, so that both builds convert alike.
//
// Inside the program, text on Windows is UTF-8. A Windows name may hold a lone surrogate (a
// code unit 0xD800 to 0xDFFF without its partner), which no UTF-8 text can; such a unit is
// kept as the three bytes it would have if it were a character (as WTF-8 does), so that
// every name the system lists turns back into the very same name.
#ifndef VORNIK_PLATFORM_UNICODE_H
#define VORNIK_PLATFORM_UNICODE_H

#include <string>
#include <string_view>

namespace vornik::platform {

// True when the bytes are UTF-8 by the standard's rules: no overlong form, no surrogate,
// nothing above U+10FFFF, no sequence cut short.
bool is_valid_utf8(std::string_view text);

// UTF-8 (and the lone surrogates of utf16_to_utf8) to UTF-16. Each byte that starts no
// valid sequence becomes U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

// UTF-16 to UTF-8; a lone surrogate becomes its three-byte form.
std::string utf16_to_utf8(std::u16string_view text);

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_UNICODE_H
