#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace vornik::platform {
namespace {

TEST(UnicodeTest, ValidUtf8FollowsTheStandardsRules) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"\xCE\xA3\xCF\x87\xCE\xAD\xCE\xB4\xCE\xB9\xCE\xBF", true},  // Greek
      {"\xE8\xA8\x88\xE5\x8A\x83", true},                          // Chinese
      {"\xF0\x9F\x99\x82", true},                                  // emoji, outside the BMP
      {"\xF4\x8F\xBF\xBF", true},                                  // U+10FFFF, the last
      {"B\xFCro", false},                                          // code page 1252
      {"\xC0\xAF", false},                                         // overlong "/"
      {"\xE0\x80\xAF", false},                                     // overlong, three bytes
      {"\xED\xA0\x80", false},                                     // a surrogate
      {"\xF4\x90\x80\x80", false},                                 // above U+10FFFF
      {"\xCE", false},                                             // cut short at the end
      {"\xE8\xA8", false},
      {"\xCE"
       "A",
       false},          // continuation missing
      {"\x80", false},  // continuation alone
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
}

TEST(UnicodeTest, ConvertsBothWaysAndBackUnchanged) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"a\\b", u"a\\b"},
      {"\xC3\xBC", u"\u00FC"},
      {"\xCE\xA3\xCF\x87", u"\u03A3\u03C7"},
      {"\xE8\xA8\x88", u"\u8A08"},
      {"\xEF\xBF\xBD", u"\uFFFD"},
      {"\xF0\x9F\x99\x82", u"\U0001F642"},  // a surrogate pair
      // A name Windows allows but no UTF-8 text holds: a lone surrogate, kept as its
      // three-byte form so that the name comes back as it was.
      {"x\xED\xA0\x80y", std::u16string(u"x") + char16_t(0xD800) + u"y"},
      {"\xED\xBF\xBF", std::u16string(1, char16_t(0xDFFF))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(utf16_to_utf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(UnicodeTest, EachByteThatStartsNoCharacterBecomesTheReplacement) {
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"B\xFCro", u"B\uFFFDro"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},
      {"\xCE", u"\uFFFD"},
      {"\xE8\xA8!", u"\uFFFD\uFFFD!"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
}  // namespace vornik::platform
