#include "platform/system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <vector>

#include "platform/quoting.h"
#include "platform/registry.h"
#include "support/scratch_dir.h"

namespace vornik::platform {
namespace {

TEST(SystemTest, CommandProcessorRunsCommandLinesAndWaits) {
  EXPECT_EQ(run_command("exit 0"), 0);
  EXPECT_NE(run_command("exit 3"), 0);
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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
    EXPECT_EQ(read_all(log), lines({"-n", name, lock}));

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
    EXPECT_EQ(read_all(log), lines({"-n", variable, name, lock}));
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
    std::string received = read_all(out);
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

TEST(SystemTest, TextWidensUnitForUnitWithinTheBuffer) {
  std::u16string wide;
  EXPECT_TRUE(ansi_to_wide("txt", wide));
  EXPECT_EQ(wide, u"txt");
  EXPECT_TRUE(ansi_to_wide("", wide));
  EXPECT_EQ(wide, u"");
  EXPECT_TRUE(ansi_to_wide(std::string(259, 'a'), wide));  // and the terminator: 260
  EXPECT_EQ(wide, std::u16string(259, u'a'));
  EXPECT_FALSE(ansi_to_wide(std::string(260, 'a'), wide));
}

// The tests below use a key of their own under HKEY_CURRENT_USER and remove it again.
const std::u16string test_key = u"Software\\vornik-unit-tests";

std::u16string read_text(RegistryRoot root, const std::u16string& sub_key,
                         const std::u16string& name, long& result) {
  RegistryKey key;
  result = registry_create_key(root, sub_key, key);
  if (result != registry_success) return std::u16string();
  std::uint32_t size = 0;
  result = registry_query_size(key, name, size);
  std::vector<unsigned char> data;
  if (result == registry_success) result = registry_query_data(key, name, data, size);
  key.close();
  if (result != registry_success) return std::u16string();
  std::u16string text;
  for (std::uint32_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

TEST(RegistryTest, TextValuesAreStoredWithTheirTerminator) {
  const std::u16string sub_key = test_key + u"\\values\\deep";
  RegistryKey key;
  ASSERT_EQ(registry_create_key(RegistryRoot::current_user, sub_key, key), registry_success);
  EXPECT_EQ(registry_set_text(key, u"", u"VRN - Checkin"), registry_success);
  EXPECT_EQ(registry_set_text(key, u"Application", u""), registry_success);
  std::uint32_t size = 0;
  EXPECT_EQ(registry_query_size(key, u"", size), registry_success);
  EXPECT_EQ(size, 14u * 2u);
  EXPECT_EQ(registry_query_size(key, u"Application", size), registry_success);
  EXPECT_EQ(size, 2u);  // an empty text is its terminator alone
  EXPECT_EQ(registry_query_size(key, u"Missing", size), registry_not_found);
  key.close();

  long result = 0;
  // Key names ignore letter case.
  EXPECT_EQ(read_text(RegistryRoot::current_user, u"SOFTWARE\\Vornik-Unit-Tests\\VALUES\\deep", u"",
                      result),
            u"VRN - Checkin");
  EXPECT_EQ(result, registry_success);

  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, sub_key), registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\values"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key), registry_success);
}

TEST(RegistryTest, OnlyKeysWithoutSubKeysAreDeleted) {
  RegistryKey key;
  ASSERT_EQ(registry_create_key(RegistryRoot::current_user, test_key + u"\\shell\\command", key),
            registry_success);
  key.close();
  EXPECT_NE(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell\\command"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell\\command"),
            registry_not_found);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key + u"\\shell"),
            registry_success);
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key), registry_success);
}

TEST(RegistryTest, ClosedKeyStoresAndReadsNothing) {
  RegistryKey key;
  ASSERT_EQ(registry_create_key(RegistryRoot::current_user, test_key, key), registry_success);
  key.close();
  EXPECT_NE(registry_set_text(key, u"", u"lost"), registry_success);
  std::uint32_t size = 0;
  EXPECT_NE(registry_query_size(key, u"", size), registry_success);

  long result = 0;
  read_text(RegistryRoot::current_user, test_key, u"", result);
  EXPECT_EQ(result, registry_not_found);  // nothing was written anywhere
  EXPECT_EQ(registry_delete_key(RegistryRoot::current_user, test_key), registry_success);
}

}  // namespace
}  // namespace vornik::platform
