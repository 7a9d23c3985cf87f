#include "app/file_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "doubles/doubles_test.h"
#include "support/console_capture.h"
#include "support/file_bytes.h"
#include "support/mirror_group.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ConsoleCapture;
using vornik::testing::mirror_group_lock;
using vornik::testing::ScratchDir;
using vornik::testing::write_mirror_group;

using vornik::testing::read_bytes;
using vornik::testing::system_double;

// Bob's checkout takes the file between alice's look for locks and her writing of them: her
// run backs off and asks, as if it had found bob's lock at the start.
class CheckoutCommandTest : public vornik::testing::DoublesTest {};

TEST_F(CheckoutCommandTest, ARunThatLosesTheRaceAsksAboutTheWinner) {
  const struct {
    const char* answer;
    RunEnd end;
    const char* out;
    const char* lock;  // at every copy afterwards; at the third, bob's stays on a refusal
  } cases[] = {
      {"n\n", RunEnd::quit, "File is checked out by 'bob', override checkout? Quitting.\n",
       nullptr},
      {"y\n", RunEnd::done, "File is checked out by 'bob', override checkout? ",
       "alice||a@example.org"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    reset_doubles();
    ScratchDir dir;
    const std::string local = write_mirror_group(dir, 5);
    const SiteConfig sites(dir.path("sites.conf"));
    const Config alice(dir.write("vornik.conf", "VRN_USER=alice\nVRN_EMAIL=a@example.org\n"));
    UserFile file(alice, sites, local);
    ASSERT_FALSE(file.is_checked_out());
    dir.write("c2/Plan.TXT.LCK", "bob||bob@example.org");

    ConsoleCapture console(c.answer);
    EXPECT_EQ(checkout_command(alice, file, local, AfterCheckout::nothing), c.end);
    EXPECT_EQ(console.out(), c.out);
    EXPECT_EQ(console.err(), "");
    for (int n = 0; n < 5; ++n) {
      const std::string lock = mirror_group_lock(dir, n);
      if (c.lock != nullptr) {
        EXPECT_EQ(read_bytes(lock), c.lock) << n;
      } else if (n == 2) {
        EXPECT_EQ(read_bytes(lock), "bob||bob@example.org");
      } else {
        EXPECT_FALSE(std::filesystem::exists(lock)) << n;
      }
    }
  }
}

// Where the console window closes as the run ends (started from an Explorer entry), a run that
// printed a notice ends with the pause; edit pauses before the editor hides the window, and
// not again. At a prompt, and after a run with nothing to read, nothing changes.
class NoticeTest : public vornik::testing::DoublesTest {};

TEST_F(NoticeTest, ANoticeStaysOnScreenWhereTheWindowCloses) {
  enum class Notice { none, newer_copy, no_group };
  const struct {
    const char* name;
    Notice notice;
    bool console_closes;  // started from an Explorer entry
    AfterCheckout after;
    std::vector<std::string> events;
  } cases[] = {
      {"newer copy", Notice::newer_copy, true, AfterCheckout::nothing, {"pause"}},
      {"no group", Notice::no_group, true, AfterCheckout::nothing, {"pause"}},
      {"newer copy at a prompt", Notice::newer_copy, false, AfterCheckout::nothing, {}},
      {"nothing to read", Notice::none, true, AfterCheckout::nothing, {}},
      {"edit reads it first",
       Notice::no_group,
       true,
       AfterCheckout::edit,
       {"pause", "hide", "editor", "show"}},
      {"edit at a prompt",
       Notice::no_group,
       false,
       AfterCheckout::edit,
       {"hide", "editor", "show"}},
      {"edit with nothing to read",
       Notice::none,
       true,
       AfterCheckout::edit,
       {"hide", "editor", "show"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset_doubles();
    forget_notices();
    system_double().console_closes = c.console_closes;
    ScratchDir dir;
    const std::string local = write_mirror_group(dir, 2);
    if (c.notice == Notice::newer_copy) {
      dir.write("c1/Plan.TXT", "newer");
      std::filesystem::last_write_time(
          dir.path("c0/Plan.TXT"),
          std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    }
    if (c.notice == Notice::no_group) dir.write("sites.conf", "");
    const SiteConfig sites(dir.path("sites.conf"));
    const Config alice(dir.write("vornik.conf", "VRN_USER=alice\nVRN_EDITOR=notepad\n"));
    UserFile file(alice, sites, local);
    ConsoleCapture console("");
    EXPECT_EQ(finish_run(checkout_command(alice, file, local, c.after)), 0);
    std::vector<std::string> expected;
    for (const std::string& event : c.events) {
      expected.push_back(event == "editor" ? "editor:notepad||" + local : event);
    }
    EXPECT_EQ(system_double().events, expected);
  }
}

}  // namespace
}  // namespace vornik
