#include "config/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"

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

// A text file is UTF-8 when its bytes are valid UTF-8, its byte-order mark dropped; other
// bytes are the host's code page.
TEST(TextTest, TextOfFileReadsUtf8OrTheCodePage) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"alice||a@example.org", "alice||a@example.org"},
      {"\xEF\xBB\xBFx = y\n", "x = y\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xCE\x96\xCF\x89\xCE\xAE||", "\xCE\x96\xCF\x89\xCE\xAE||"},  // Greek, no mark
      {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},                            // a mark further on is text
      {"Zo\xEB||", platform::code_page_to_text("Zo\xEB||")},
      {"\xEF\xBB\xBFZo\xEB", platform::code_page_to_text("\xEF\xBB\xBFZo\xEB")},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of_file(c.bytes), c.text) << c.bytes;
}

// What the program writes to a lock file reads back as the same text, and a name of a script
// outside the code page is written in UTF-8.
TEST(TextTest, FileBytesOfTextReadBackTheSame) {
  for (const std::string text : {"", "alice||a@example.org", "Zo\xC3\xAB||",
                                 "\xCE\x96\xCF\x89\xCE\xAE||", "\xE8\xA8\x88 \xF0\x9F\x99\x82||"}) {
    EXPECT_EQ(text_of_file(file_bytes_of_text(text)), text) << text;
  }
  EXPECT_EQ(file_bytes_of_text("\xCE\x96\xCF\x89\xCE\xAE||"), "\xCE\x96\xCF\x89\xCE\xAE||");
}

TEST(TextTest, PathNameAndFolder) {
  const struct {
    const char* path;
    const char* name;
    const char* folder;
  } cases[] = {
      {"C:\\Work\\Plan.TXT", "Plan.TXT", "C:\\Work"},
      {"\\\\server\\share\\~$ficeReport.docx", "~$ficeReport.docx", "\\\\server\\share"},
      {"Plan.TXT", "Plan.TXT", ""},
      {"C:\\Work\\", "", "C:\\Work"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(path_name(c.path), c.name) << c.path;
    EXPECT_EQ(path_folder(c.path), c.folder) << c.path;
  }
}

TEST(TextTest, PathLiesUnderFolder) {
  const struct {
    const char* path;
    const char* folder;
    bool below;
  } cases[] = {
      {"m:\\docs\\plan.txt", "m:\\docs", true},
      {"m:\\docs\\a\\plan.txt", "m:\\docs", true},
      {"m:\\docs", "m:\\docs", false},             // the folder itself
      {"m:\\docs2\\plan.txt", "m:\\docs", false},  // a folder whose name begins alike
      {"M:\\Docs\\plan.txt", "m:\\docs", false},   // letter case counts
      {"m:\\do", "m:\\docs", false},
  };
  for (const auto& c : cases) EXPECT_EQ(lies_under(c.path, c.folder), c.below) << c.path;
}

}  // namespace
}  // namespace vornik
