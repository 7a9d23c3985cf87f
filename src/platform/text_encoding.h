// The program's text and the host's code page.
//
// Inside the program, text is UTF-8 on Windows (the Win32 layer widens it for every call and
// narrows what the system hands back) and bytes as the host gives them on POSIX. Text files
// that users write may be in either UTF-8 or the system's ANSI code page; these calls convert
// between that code page and the program's text. The POSIX stand-in leaves bytes unchanged.
#ifndef VORNIK_PLATFORM_TEXT_ENCODING_H
#define VORNIK_PLATFORM_TEXT_ENCODING_H

#include <string>
#include <string_view>

namespace vornik::platform {

// Bytes in the ANSI code page as the program's text (MultiByteToWideChar with CP_ACP).
std::string code_page_to_text(std::string_view bytes);

// The program's text in the ANSI code page (WideCharToMultiByte with CP_ACP and no best-fit
// mapping): true with the bytes when every character has its own byte sequence there; false
// when one has none (its place then holds "?").
bool text_to_code_page(std::string_view text, std::string& bytes);

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_TEXT_ENCODING_H
