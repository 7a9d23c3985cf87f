#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

namespace vornik::platform {
namespace {

#ifdef _WIN32
// Under Windows text in the ANSI code page converts; the cases are those of code page 1252,
// Western European, the code page of the test system (Wine's, in CI).
TEST(TextEncodingTest, ConvertsTheAnsiCodePage) {
  if (::GetACP() != 1252) GTEST_SKIP() << "code page " << ::GetACP();
  EXPECT_EQ(code_page_to_text("B\xFCro \x80"), "B\xC3\xBCro \xE2\x82\xAC");  // euro sign
  const struct {
    std::string text;
    std::string bytes;
    bool fits;
  } cases[] = {
      {"", "", true},
      {"plain", "plain", true},
      {"B\xC3\xBCro", "B\xFCro", true},
      {"\xE2\x82\xAC", "\x80", true},
      {"\xCE\xA3x", "?x", false},    // Greek
      {"Za\xC5\xBC", "Za?", false},  // Polish z with dot: no best fit to a plain "z"
      {"\xF0\x9F\x99\x82", "??", false},
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(text_to_code_page(c.text, bytes), c.fits) << c.text;
    EXPECT_EQ(bytes, c.bytes) << c.text;
  }
}
#else
// The POSIX stand-in's text is the host's bytes: nothing converts.
TEST(TextEncodingTest, LeavesBytesAsTheyAre) {
  for (const std::string text : {"", "plain", "B\xFCro", "\xCE\xA3x", "\xF0\x9F\x99\x82"}) {
    EXPECT_EQ(code_page_to_text(text), text);
    std::string bytes;
    EXPECT_TRUE(text_to_code_page(text, bytes));
    EXPECT_EQ(bytes, text);
  }
}
#endif

}  // namespace
}  // namespace vornik::platform
