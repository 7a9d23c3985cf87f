/*
 * Converts between UTF-8 and UTF-16 and checks UTF-8, all through one decoder that reads one
 * sequence at a time and rejects overlong forms, stray continuation bytes, truncated sequences and
 * points above U+10FFFF. Checking refuses encoded surrogates, while conversion to UTF-16 lets them
 * through and turns each byte it cannot decode into U+FFFD. The reverse direction joins surrogate
 * pairs into one point and writes an unpaired surrogate in its own three-byte form, which converts
 * back to the same unit.
 */
#include "platform/unicode.h"

namespace vornik::platform {

namespace {
constexpr char16_t replacement = 0xFFFD;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the sequence at text[at], and its length in bytes; 0 when no valid
// sequence starts there. Surrogates (ED A0..BF) are let through only when asked for.
std::size_t decode(std::string_view text, std::size_t at, bool surrogates, char32_t& point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;   // the bounds of the second byte, which rule out overlong
  unsigned char high = 0xBF;  // forms, surrogates and points above U+10FFFF
  // C0 and C1 could only encode points below 0x80, which would be overlong, so two-byte leads
  // start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0F;
    // E0 80 80 would be an overlong U+0000; requiring a second byte of A0 or more makes U+0800 the
    // smallest three-byte point.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED && !surrogates) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    // F4 90 would start U+110000, so after F4 the second byte stops at 8F, capping points at
    // U+10FFFF.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The length check comes first, so byte(i) never reads past the end of text.
  if (text.size() - at < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return 0;
    // Example: CE B1 starts with 0x0E, then (0x0E << 6) | 0x31 gives 0x3B1.
    point = (point << 6) | (byte(i) & 0x3F);
  }
  return length;
}

void append_utf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}  // namespace

bool is_valid_utf8(std::string_view text) {
  char32_t point = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = decode(text, at, false, point);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::u16string utf8_to_utf16(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  char32_t point = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = decode(text, at, true, point);
    if (length == 0) {
      wide.push_back(replacement);
      // Only the lead byte is skipped, so a valid sequence right after a broken one still decodes.
      ++at;
      continue;
    }
    at += length;
    if (point < 0x10000) {
      wide.push_back(static_cast<char16_t>(point));
    } else {
      // Example: U+1F642 less 0x10000 is 0xF642; its top ten bits, 0x3D, give D83D, and its low
      // ten bits, 0x242, give DE42.
      point -= 0x10000;
      wide.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
  }
  return wide;
}

std::string utf16_to_utf8(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    // A high surrogate at the end, or one not followed by a low surrogate, goes to the else branch
    // as a lone unit.
    if (is_high_surrogate(unit) && at + 1 < text.size() && is_low_surrogate(text[at + 1])) {
      const char32_t point = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(text[at + 1]) - 0xDC00);
      append_utf8(narrow, point);
      ++at;
    } else {
      append_utf8(narrow, unit);  // a lone surrogate too, in its three-byte form
    }
  }
  return narrow;
}

}  // namespace vornik::platform
