#include "platform/system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <vector>

#include "platform/quoting.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace vornik::platform {
namespace {

TEST(SystemTest, CommandProcessorRunsCommandLinesAndWaits) {
  EXPECT_EQ(run_command("exit 0"), 0);
  EXPECT_NE(run_command("exit 3"), 0);
}

using vornik::testing::read_bytes;

// Each text followed by a line end.
std::string lines(std::initializer_list<std::string> texts) {
  std::string joined;
  for (const std::string& text : texts) {
    joined += text;
    joined += '\n';
  }
  return joined;
}

// Names that a command processor would take for more than a name.
const std::vector<std::string> telling_names = {"C:\\My Docs\\Plan.TXT",
                                                "a$(echo RAN).txt",
                                                "a`echo RAN`.txt",
                                                "a;echo RAN",
                                                "a|echo RAN",
                                                "it's mine.txt",
                                                "$HOME",
                                                "${PATH}x",
                                                "100%COMSPEC%.txt",
                                                "%OS%",
                                                "!COMSPEC!",
                                                "a&echo RAN",
                                                "a^b",
                                                "(a) <b>",
                                                "*",
                                                "a  b",
                                                "ends\\",
                                                "a\\\"b"};

// A name is data: the editor receives it as one argument, byte for byte. The stand-in
// editor beside this program logs what it receives (on Windows it is started without cmd).
TEST(SystemTest, EditorReceivesThePathAsItStands) {
  std::u16string self;
  ASSERT_TRUE(executable_path(self));
  std::string editor(self.begin(), self.end());
  const bool windows = editor.size() > 4 && editor.compare(editor.size() - 4, 4, ".exe") == 0;
  editor.replace(editor.find("vornik_unit_tests"), std::string::npos,
                 windows ? "vornik_stand_in_editor.exe" : "vornik_stand_in_editor");
  const std::string log = editor + ".log";

  vornik::testing::ScratchDir dir;
  dir.write("held $(x) 100%OS%.txt", "text");
  dir.write("held $(x) 100%OS%.txt.LCK", "alice||");
  std::vector<std::pair<std::string, std::string>> cases;
  for (const std::string& name : telling_names) {
    // No Windows name holds a double quote.
    if (!windows || name.find('"') == std::string::npos) cases.emplace_back(name, "not locked");
  }
  cases.emplace_back(dir.path("held $(x) 100%OS%.txt"), "locked");
  for (const auto& [name, lock] : cases) {
    SCOPED_TRACE(name);
    std::remove(log.c_str());
    run_editor("\"" + editor + "\"", "-n", name);
    EXPECT_EQ(read_bytes(log), lines({"-n", name, lock}));

    // Options that hold a variable are the command processor's to read, as ever; the editor
    // in quotes still starts. Wine's cmd, unlike Windows', expands variables in the value of
    // one it has expanded: there names with % are left to the pass above.
    if (windows && name.find('%') != std::string::npos) continue;
    std::remove(log.c_str());
    run_editor("\"" + editor + "\"", "-n %OS%", name);
#ifdef _WIN32
    const std::string variable = "Windows_NT";
#else
    const std::string variable = "%OS%";
#endif
    EXPECT_EQ(read_bytes(log), lines({"-n", variable, name, lock}));
  }
  std::remove(log.c_str());
}

// The same through the command processor itself, with its own echo.
TEST(SystemTest, CommandProcessorTakesThePathAsOneWord) {
  vornik::testing::ScratchDir dir;
  const std::string out = dir.path("out.txt");
  for (const std::string& name : telling_names) {
    // cmd's echo writes quotes and the backslash that escapes a closing one as typed, and
    // Wine's cmd, unlike Windows', expands variables in the value of one it has expanded:
    // names with % or " or a last backslash are left to the test above there.
    const bool windows = out.find('\\') != std::string::npos;
    if (windows && (name.find_first_of("%\"") != std::string::npos || name.back() == '\\')) {
      continue;
    }
    SCOPED_TRACE(name);
    run_editor("echo", ">\"" + out + "\"", name);
    // sh's echo writes the word; cmd's writes its argument as typed, in its quotes.
    std::string received = read_bytes(out);
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    while (!received.empty() && blank(received.back())) received.pop_back();
    while (!received.empty() && blank(received.front())) received.erase(0, 1);
    if (received.size() >= 2 && received.front() == '"' && received.back() == '"') {
      received = received.substr(1, received.size() - 2);
    }
    EXPECT_EQ(received, name);
  }
}

TEST(SystemTest, ShellQuotingKeepsEveryByte) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"", "''"},
      {"plan.txt", "'plan.txt'"},
      {"it's", R"('it'\''s')"},
      {"''", R"(''\'''\''')"},
      {R"(a$(x) `y` $Z \ " ; | &)", R"('a$(x) `y` $Z \ " ; | &')"},
  };
  for (const auto& c : cases) EXPECT_EQ(quote_for_sh(c.text), c.quoted) << c.text;
}

TEST(SystemTest, WindowsArgumentQuotingKeepsEveryByte) {
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"", R"("")"},
      {R"(C:\My Docs\a b.txt)", R"("C:\My Docs\a b.txt")"},
      {R"(\\server\share\)", R"("\\server\share\\")"},  // a closing quote follows
      {R"(a"b)", R"("a\"b")"},
      {R"(a\"b)", R"("a\\\"b")"},
      {R"(100%OS% & !x! ^ | <>)", R"("100%OS% & !x! ^ | <>")"},
  };
  for (const auto& c : cases) EXPECT_EQ(quote_for_windows_argument(c.text), c.quoted) << c.text;
}

TEST(SystemTest, ExecutablePathNamesThisProgram) {
  std::u16string path;
  EXPECT_TRUE(executable_path(path));
  EXPECT_NE(path.find(u"vornik_unit_tests"), std::u16string::npos);
}

TEST(SystemTest, TextWidensWithinTheBuffer) {
  std::u16string wide;
  EXPECT_TRUE(text_to_wide("txt", wide));
  EXPECT_EQ(wide, u"txt");
  EXPECT_TRUE(text_to_wide("", wide));
  EXPECT_EQ(wide, u"");
  EXPECT_TRUE(text_to_wide(std::string(259, 'a'), wide));  // and the terminator: 260
  EXPECT_EQ(wide, std::u16string(259, u'a'));
  EXPECT_FALSE(text_to_wide(std::string(260, 'a'), wide));
  // Greek, two bytes a letter in UTF-8, one unit each: 259 fit.
  std::string greek;
  for (int i = 0; i < 259; ++i) greek += "\xCE\xB1";  // alpha
  EXPECT_TRUE(text_to_wide(greek, wide));
  EXPECT_EQ(wide, std::u16string(259, u'\u03B1'));
  EXPECT_FALSE(text_to_wide(greek + "\xCE\xB1", wide));
}

}  // namespace
}  // namespace vornik::platform
