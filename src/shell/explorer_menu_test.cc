/*
 * Checks the Explorer-menu operations against the registry and system doubles. Each test compares
 * the double's log of sets and deletes with what the operations should write; in that log, key
 * paths come out lower-cased while value data keeps its case. The tests also check that a failure
 * stops the work with its line and writes nothing after it. Before each test, the fixture gives
 * the type txt the class key txtfile.
 */
#include "shell/explorer_menu.h"

#include <gtest/gtest.h>

#include "doubles/doubles_test.h"
#include "doubles/registry_double.h"

namespace vornik {
namespace {

using vornik::testing::registry_double;
using vornik::testing::system_double;
using Log = std::vector<std::string>;

// The quoted executable and its trailing space, the way menu_command_line starts each command
// value for the path the system double gives.
constexpr char exe[] = "\"C:\\Tools\\vornik\\vornik.exe\" ";
const std::string file_exts =
    "hkcu\\software\\microsoft\\windows\\currentversion\\explorer\\fileexts\\.";

// What install_shell writes for a type whose class key is txtfile.
Log installed(const std::string& type, const std::string& class_key) {
  Log log = {"set hkcr\\applications\\vornik.exe\\shell\\open\\command\\(default)=" +
                 std::string(exe) + "edit \"%1\"",
             "set " + file_exts + type + "\\Application=vornik.exe"};
  for (const char* entry : {"Checkin", "Checkout", "Edit", "Get", "Put"}) {
    std::string word = entry;
    // Turns the caption's first letter into its lower case for the command word and the logged
    // key: 'C' (67) plus 32 is 'c' (99), so Checkin becomes checkin.
    word[0] = static_cast<char>(word[0] + 32);
    std::string key = "hkcr\\" + class_key;
    key.append("\\shell\\vrn - ").append(word);
    log.push_back("set " + key + "\\(default)=VRN - " + entry);
    std::string command_value = "set " + key;
    command_value.append("\\command\\(default)=").append(exe).append(word).append(" \"%1\"");
    log.push_back(command_value);
  }
  return log;
}

class ExplorerMenuTest : public vornik::testing::DoublesTest {
 protected:
  // class_key_of reads this default value of HKCR\.txt to find the class key under which the
  // entries go.
  ExplorerMenuTest() { registry_double().put_text("HKCR\\.txt", "", "txtfile"); }
};

TEST_F(ExplorerMenuTest, InstallShellWritesTheOpenWithAndTheFiveEntries) {
  std::string type = "TXT";
  EXPECT_EQ(install_shell(type), std::nullopt);
  EXPECT_EQ(type, "txt");  // lower-cased in place
  EXPECT_EQ(registry_double().log, installed("txt", "txtfile"));

  // A second install writes the same values again; nothing is added.
  const auto keys = registry_double().keys;
  install_shell(type);
  EXPECT_EQ(registry_double().keys, keys);
}

// Each command key is deleted before its entry key, because a key goes only once it has no
// sub-keys.
TEST_F(ExplorerMenuTest, UninstallShellDeletesTheEntriesCommandKeysFirst) {
  std::string type = "Txt";
  install_shell(type);
  registry_double().log.clear();
  type = "TXT";
  EXPECT_EQ(uninstall_shell(type), std::nullopt);
  EXPECT_EQ(type, "txt");
  Log deletes;
  for (const char* entry : {"checkin", "checkout", "edit", "get", "put"}) {
    deletes.push_back("delete hkcr\\txtfile\\shell\\vrn - " + std::string(entry) + "\\command");
    deletes.push_back("delete hkcr\\txtfile\\shell\\vrn - " + std::string(entry));
  }
  EXPECT_EQ(registry_double().log, deletes);
  // The open-with registration and the type's own keys stay.
  EXPECT_TRUE(registry_double().text("HKCR\\Applications\\vornik.exe\\shell\\open\\command"));
  EXPECT_EQ(registry_double().text(file_exts + "txt", "Application"), "vornik.exe");
  EXPECT_EQ(registry_double().text("HKCR\\.txt"), "txtfile");

  // Nothing left to delete is no failure.
  registry_double().log.clear();
  EXPECT_EQ(uninstall_shell(type), std::nullopt);
  EXPECT_EQ(registry_double().log, Log{});
}

TEST_F(ExplorerMenuTest, ATypeWithItsDotKeepsIt) {
  // class_key_of puts a dot before the type, so the type .txt is looked up at HKCR\..txt and gets
  // the class key dotfile.
  registry_double().put_text("HKCR\\..txt", "", "dotfile");
  std::string type = ".TXT";
  install_shell(type);
  EXPECT_EQ(registry_double().log, installed(".txt", "dotfile"));
}

TEST_F(ExplorerMenuTest, ATypeWithoutClassKeyStopsAfterTheOpenWith) {
  std::string type = "zzz";
  // HKCR\.zzz has no default value, so reading the class key fails with code 2, after the two
  // open-with writes.
  EXPECT_EQ(install_shell(type), "Failed retrieving registry value length.  Error number: 2");
  const Log all = installed("zzz", "");
  // The first two expected lines are the open-with command and the FileExts Application value.
  const Log open_with(all.begin(), all.begin() + 2);
  EXPECT_EQ(registry_double().log, open_with);
  EXPECT_TRUE(registry_double().has_key("HKCR\\.zzz"));  // created by the read, empty

  registry_double().log.clear();
  // Uninstall reads the same missing class key, so it fails too and deletes nothing.
  EXPECT_TRUE(uninstall_shell(type));
  EXPECT_EQ(registry_double().log, Log{});
}

TEST_F(ExplorerMenuTest, AKeyThatCannotBeWrittenEndsTheRun) {
  // Every key opened under HKCR fails with code 5, so the first write, the open-with command,
  // already stops the run.
  registry_double().create_fails["HKCR"] = 5;
  std::string type = "txt";
  EXPECT_EQ(install_shell(type), "Failed opening registry key.  Error number: 5");
  EXPECT_EQ(registry_double().log, Log{});
}

TEST_F(ExplorerMenuTest, TextsThatDoNotFitEndTheRunBeforeTheyAreWritten) {
  const std::string overflow = "Attempted buffer overflow detected.";
  // The FileExts key has room for a type of 198 characters.
  std::string longest(198, 't');
  registry_double().put_text("HKCR\\." + longest, "", "longfile");
  EXPECT_EQ(install_shell(longest), std::nullopt);

  for (const std::size_t length : {199, 260, 300}) {
    reset_doubles();
    std::string type(length, 't');
    EXPECT_EQ(install_shell(type), overflow) << length;
    // The open-with command is written first; the FileExts key built next does not fit, so its
    // value is never written.
    EXPECT_EQ(registry_double().log.size(), 1U) << "only the open-with command";
  }

  // An executable path the platform cut short would make entries that never run.
  reset_doubles();
  // executable_path fails, so executable() reports the overflow before either operation writes
  // anything.
  system_double().executable_cut_short = true;
  for (auto command : {+[] { return install_shell_dir(); },
                       +[] {
                         std::string type = "txt";
                         return install_shell(type);
                       }}) {
    EXPECT_EQ(command(), overflow);
    EXPECT_EQ(registry_double().log, Log{});
  }
}

// A command line is the path plus 19 units: quotes and a space around the path, checkin_dir, then
// a space and the quoted %1. With its terminator the line must fit in 260, so the path may hold at
// most 240 units.
TEST_F(ExplorerMenuTest, CommandLinesHaveRoomForAnExecutablePathOf240Characters) {
  const std::u16string folder = u"C:\\" + std::u16string(225, u'd') + u"\\";  // 229 units
  system_double().executable = folder + u"vornik.exe";                        // 239
  EXPECT_EQ(install_shell_dir(), std::nullopt);
  system_double().executable = folder + u"vornik1.exe";  // 240
  EXPECT_EQ(install_shell_dir(), std::nullopt);
  system_double().executable = folder + u"vornik12.exe";  // 241
  EXPECT_EQ(install_shell_dir(), "Attempted buffer overflow detected.");
}

TEST_F(ExplorerMenuTest, TheDirectoryEntryComesAndGoesByItsCommandKey) {
  install_shell_dir();
  EXPECT_EQ(registry_double().log,
            Log{"set hkcr\\directory\\shell\\vrn - checkin directory\\command\\(default)=" +
                std::string(exe) + "checkin_dir \"%1\""});
  // Only the command key is deleted and its parent stays; deleting the key again when it is gone
  // gives no failure.
  EXPECT_EQ(uninstall_shell_dir(), std::nullopt);
  EXPECT_FALSE(
      registry_double().has_key("HKCR\\Directory\\shell\\VRN - Checkin Directory\\command"));
  EXPECT_TRUE(registry_double().has_key("HKCR\\Directory\\shell\\VRN - Checkin Directory"));
  EXPECT_EQ(uninstall_shell_dir(), std::nullopt);  // nothing left to delete is no failure
}

}  // namespace
}  // namespace vornik
