#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "app/checkin_command.h"
#include "app/directory_checkin.h"
#include "doubles/doubles_test.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using vornik::testing::typed;

constexpr char question[] =
    "File is checked out by 'bob', checkin anyway?\n[Y]es, [N]o, Yes to [A]ll, N[O] to All: ";

// Files f0 ... f<n-1>.txt in one folder without mirrors; each given holder's lock beside it.
class CheckinTest : public vornik::testing::DoublesTest {
 protected:
  CheckinTest()
      : sites_(dir_.write("sites.conf", "")),
        alice_(dir_.write("vornik.conf", "VRN_USER=alice\n")) {}

  std::string lay_out(int n, const char* holder) const {
    const std::string name = "f" + std::to_string(n) + ".txt";
    dir_.write(name, "text");
    if (holder != nullptr) dir_.write(name + ".LCK", std::string(holder) + "||");
    return typed(dir_.path(name));
  }
  bool locked(int n) const {
    return std::filesystem::exists(dir_.path("f" + std::to_string(n) + ".txt.LCK"));
  }

  ScratchDir dir_;
  const SiteConfig sites_;
  const Config alice_;
};

// The answers of checkin_dir for the files of one folder, in order: y releases one, a it and
// every later one of the folder, o keeps it and every later one, anything else (and the end
// of input) skips it. alice's own files go without a question, whatever was answered.
TEST_F(CheckinTest, AnswersForOneFileAndForAll) {
  const std::vector<const char*> holders = {"bob", "alice", "bob", "bob", "bob"};
  const struct {
    const char* answers;
    std::vector<bool> released;  // for each file
    const char* asked;           // a question each: s where it said "Skipping...", - where not
  } cases[] = {
      {"y n y n", {true, true, false, true, false}, "-s-s"},
      {"a", {true, true, true, true, true}, "-"},
      {"o", {false, true, false, false, false}, "-"},
      {"n A", {false, true, true, true, true}, "s-"},
      {"Y x O", {true, true, false, false, false}, "-s-"},
      {"", {false, true, false, false, false}, "ssss"},  // the input has ended
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    std::vector<std::string> paths;
    for (std::size_t n = 0; n < holders.size(); ++n) {
      paths.push_back(lay_out(static_cast<int>(n), holders[n]));
    }
    std::istringstream in(c.answers);
    std::ostringstream out;
    std::ostringstream err;
    const ConsoleStreams console{in, out, err};
    AnswerFlags answers;
    RunContext context;
    for (const std::string& path : paths) {
      EXPECT_TRUE(checkin_entry(context, alice_, sites_, path, answers, console));
    }
    for (std::size_t n = 0; n < holders.size(); ++n) {
      EXPECT_EQ(locked(static_cast<int>(n)), !c.released[n]) << n;
    }
    std::string expected;
    for (const char* mark = c.asked; *mark != '\0'; ++mark) {
      expected += question;
      expected += *mark == 's' ? "Skipping...\n\n" : "\n";
    }
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str(), "");
  }
}

TEST_F(CheckinTest, OneFileAsksOnlyAboutAnotherHolder) {
  const struct {
    const char* holder;  // nullptr: not held
    const char* answer;
    const char* out;
    RunEnd end;
    bool released;
  } cases[] = {
      {nullptr, "", "File is already checked in.\n", RunEnd::done, true},
      {"alice", "", "", RunEnd::done, true},
      {"bob", "y", "File is checked out by 'bob', checkin anyway? ", RunEnd::done, true},
      {"bob", "n", "File is checked out by 'bob', checkin anyway? Quitting.\n", RunEnd::quit,
       false},
      {"bob", "", "File is checked out by 'bob', checkin anyway? Quitting.\n", RunEnd::quit, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.holder == nullptr ? "free" : c.holder) + " / " + c.answer);
    std::filesystem::remove(dir_.path("f0.txt.LCK"));
    UserFile file(alice_, sites_, lay_out(0, c.holder));
    std::istringstream in(c.answer);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(checkin_command(alice_, file, {in, out, err}), c.end);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(locked(0), !c.released);
  }
}

}  // namespace
}  // namespace vornik
