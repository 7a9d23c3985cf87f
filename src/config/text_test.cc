#include "config/text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace vornik {
namespace {

TEST(TextTest, ToLowerChangesOnlyAsciiCapitals) {
  EXPECT_EQ(to_lower("ABC-xyz"), "abc-xyz");
  EXPECT_EQ(to_lower("C:\\Work\\Plan.TXT"), "c:\\work\\plan.txt");
  EXPECT_EQ(to_lower("@[`{"), "@[`{");  // the bytes just outside A..Z
  std::string high;
  for (int byte = 128; byte < 256; ++byte) high.push_back(static_cast<char>(byte));
  EXPECT_EQ(to_lower(high), high);
  EXPECT_EQ(to_lower(""), "");
}

TEST(TextTest, TrimStripsOnlyBlankTabCrLfAtTheEnds) {
  const struct {
    std::string input;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {" \t\r\n", ""},
      {"\ta b\r\n", "a b"},
      {"x", "x"},
      {"  x  ", "x"},
      {"a \t b", "a \t b"},
      {"\va\f", "\va\f"},            // vertical tab and form feed stay
      {" \xA0x\xA0 ", "\xA0x\xA0"},  // so do bytes above 127
  };
  for (const auto& c : cases) EXPECT_EQ(trim(c.input), c.expected) << '"' << c.input << '"';
}

TEST(TextTest, TakeTextLineDropsLineEndsAndReadsALastLineWithoutOne) {
  const struct {
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\r\ntwo\n\nlast", {"one", "two", "", "last"}},
      {"a\n", {"a"}},
      {"\n\n", {"", ""}},
      {"x\ry\r\r\n", {"x\ry\r"}},  // only the carriage return before the line feed goes
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string_view text = c.text;
    std::string_view line;
    std::vector<std::string> lines;
    while (take_text_line(text, line)) lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace vornik
