/*
 * Checks that Config reads key=value lines whose keys ignore ASCII letter case, from text through
 * from_text and from real files made in a ScratchDir. The cases cover blanks around keys and
 * values, lines without "=", duplicate and empty keys, CR LF line ends, the load status, and the
 * named settings taken from the store.
 */
#include "config/config.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace vornik {
namespace {

using testing::ScratchDir;

// Builds the store straight from text, so these cases write no file and their status is loaded.
Config load(const std::string& content) { return Config::from_text(content); }

TEST(ConfigTest, SettingLinesIgnoreKeyCaseAndBlanksAroundKeyAndValue) {
  // Each case is one file line, the key asked in some other letter case, and the value expected;
  // the line splits at its first "=", so "key = a = b" gives "a = b".
  const struct {
    const char* line;
    const char* key;
    const char* value;
  } cases[] = {
      {"VRN_USER=alice", "VRN_USER", "alice"},
      {"vrn_user = alice", "VRN_USER", "alice"},
      {"Vrn_User\t=\talice", "vrn_user", "alice"},
      {"  vrn_editor=notepad.exe  ", "VRN_EDITOR", "notepad.exe"},
      {"key = a = b", "KEY", "a = b"},
      {"VRN_EDITOR_OPTS = -n -x=1", "vrn_editor_opts", "-n -x=1"},
      {"VRN_USER=Alice Smith", "VRN_USER", "Alice Smith"},  // the value keeps its case
      {"# editor = x", "# EDITOR", "x"},                    // no comment character
      {"VRN_EDITOR_OPTS=", "VRN_EDITOR_OPTS", ""},
  };
  for (const auto& c : cases) {
    // The added line feed makes each case a whole line.
    const Config config = load(std::string(c.line) + "\n");
    EXPECT_EQ(config.status(), LoadStatus::loaded);
    EXPECT_EQ(config.get_value(c.key), c.value) << c.line;
  }
}

// A line without "=", an empty line and a line of blanks add no setting; the last line is read
// without a line end.
TEST(ConfigTest, ReadsTheExampleFileAndSkipsLinesWithoutEquals) {
  const Config config = load(
      "VRN_USER = alice\n"
      "Editor settings follow\n"
      "\n"
      "   \n"
      "  vrn_editor=notepad.exe  \n"
      "VRN_EDITOR_OPTS = -n -x=1");  // last line without a line end
  ASSERT_EQ(config.status(), LoadStatus::loaded);
  EXPECT_EQ(config.get_value("VRN_USER"), "alice");
  EXPECT_EQ(config.get_value("VRN_EDITOR"), "notepad.exe");
  EXPECT_EQ(config.get_value("VRN_EDITOR_OPTS"), "-n -x=1");
  // The whole text of a line without "=" is not a key.
  EXPECT_EQ(config.get_value("Editor settings follow"), "");
  EXPECT_EQ(config.get_value("VRN_EMAIL"), "");
}

TEST(ConfigTest, FirstOfDuplicateKeysWins) {
  const Config config = load("VRN_USER=alice\nvrn_user=bob\n");
  EXPECT_EQ(config.get_value("VRN_USER"), "alice");
}

// "=x" stores an entry whose key is empty text, which an empty key asked for finds.
TEST(ConfigTest, EmptyKeyIsStoredWithoutDisturbingRealKeys) {
  const Config config = load("=x\nVRN_USER=alice\n");
  EXPECT_EQ(config.get_value(""), "x");
  EXPECT_EQ(config.get_value("VRN_USER"), "alice");
}

// get_value trims nothing, so a leading blank misses the stored key.
TEST(ConfigTest, LookupKeyIsNotTrimmed) {
  const Config config = load("VRN_USER=alice\n");
  EXPECT_EQ(config.get_value(" VRN_USER"), "");
}

TEST(ConfigTest, CrLfFileReadsLikeLfFile) {
  ScratchDir dir;
  // Loads through the constructor from the path that write returns, so the file's own CR LF bytes
  // are read.
  const Config crlf = Config(dir.write("crlf.conf", "VRN_USER=alice\r\nVRN_EMAIL=a@x\r\n"));
  const Config lf = Config(dir.write("lf.conf", "VRN_USER=alice\nVRN_EMAIL=a@x\n"));
  for (const char* key : {"VRN_USER", "VRN_EMAIL"}) {
    EXPECT_EQ(crlf.get_value(key), lf.get_value(key));
  }
  // The carriage return before each line feed is not part of the value.
  EXPECT_EQ(crlf.get_value("VRN_EMAIL"), "a@x");
}

TEST(ConfigTest, StatusTellsWhetherTheFileCouldBeOpened) {
  ScratchDir dir;
  // Text with no settings at all still counts as loaded.
  EXPECT_EQ(load("").status(), LoadStatus::loaded);
  EXPECT_EQ(load("no settings here\n").status(), LoadStatus::loaded);
  EXPECT_EQ(load("").get_value("VRN_USER"), "");

  const Config missing(dir.path("missing.conf"));
  EXPECT_EQ(missing.status(), LoadStatus::cannot_open);
  EXPECT_EQ(missing.get_value("VRN_USER"), "");

  // A folder opens as no file, like a missing path.
  EXPECT_EQ(Config(dir.make_dir("a-directory")).status(), LoadStatus::cannot_open);
}

// Each setting the program reads is the value get_value gives for its key: the first of
// duplicates, keys in any letter case, empty where the file lacks it.
TEST(ConfigTest, SettingsAreTheValuesOfTheirKeys) {
  // Two user lines in different letter case give alice, the first of them, and no VRN_STATUS_DIR
  // line leaves status_dir empty.
  const Config config = load(
      "vrn_user = alice\nVRN_USER = bob\nVrn_Email=a@x\nVRN_CONFIG_DIR = C:\\Tools\n"
      "VRN_CONFIG_SITES = sites.conf\nVRN_EDITOR = notepad.exe\nVRN_EDITOR_OPTS = /a\n"
      "VRN_EDITORSECOND = write.exe\nVRN_EDITORSECOND_OPTS = /b\n");
  const Settings& settings = config.settings();
  EXPECT_EQ(settings.user, "alice");
  EXPECT_EQ(settings.email, "a@x");
  EXPECT_EQ(settings.config_dir, "C:\\Tools");
  EXPECT_EQ(settings.config_sites, "sites.conf");
  EXPECT_EQ(settings.editor, "notepad.exe");
  EXPECT_EQ(settings.editor_options, "/a");
  EXPECT_EQ(settings.second_editor, "write.exe");
  EXPECT_EQ(settings.second_editor_options, "/b");
  EXPECT_EQ(settings.status_dir, "");
  // A file that cannot be opened leaves every setting empty.
  EXPECT_EQ(Config(ScratchDir().path("missing.conf")).settings().user, "");
}

}  // namespace
}  // namespace vornik
