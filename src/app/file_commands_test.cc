#include "app/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "doubles/doubles_test.h"
#include "support/file_bytes.h"
#include "support/mirror_group.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::mirror_group_lock;
using vornik::testing::ScratchDir;
using vornik::testing::write_mirror_group;

using vornik::testing::read_bytes;

// The console of one flow: answers to read, and what it prints.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& answers)
      : in_(answers),
        old_in_(std::cin.rdbuf(in_.rdbuf())),
        old_out_(std::cout.rdbuf(out_.rdbuf())),
        old_err_(std::cerr.rdbuf(err_.rdbuf())) {}
  ~ConsoleCapture() {
    std::cin.rdbuf(old_in_);
    std::cout.rdbuf(old_out_);
    std::cerr.rdbuf(old_err_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::streambuf* old_in_;
  std::streambuf* old_out_;
  std::streambuf* old_err_;
};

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

}  // namespace
}  // namespace vornik
