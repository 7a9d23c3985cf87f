// Copies on a share (their group folders slow to answer: a hook of the fake file system waits)
// are worked on side by side; what happened is still told in copy-list order, and a free file
// is claimed at the copy every user shares before any other.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "doubles/fake_file_system.h"
#include "lock/user_file.h"
#include "support/failure_log.h"

namespace vornik {
namespace {

using vornik::testing::FakeFileSystem;
using Call = FakeFileSystem::Call;
using Fault = FakeFileSystem::Failure;

constexpr char working_copy[] = "c:\\work\\plan.txt";

class SideBySideTest : public ::testing::Test {
 protected:
  SideBySideTest() {
    fs.add_file(working_copy, "plan");
    for (const char* mirror : {"m:\\m1", "m:\\m2", "m:\\m3"}) {
      fs.add_file(std::string(mirror) + "\\plan.txt", "plan");
      // The share answers its first question slowly: its copies are far.
      fs.before(Call::stat, mirror,
                [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
    }
  }

  static std::string lock_at(const char* mirror) { return std::string(mirror) + "\\plan.txt.LCK"; }

  FakeFileSystem fs;
  const Config config = Config::from_text("VRN_USER=alice\nVRN_EMAIL=alice@example.org\n");
  const SiteConfig sites = SiteConfig::from_text("c:\\work = m:\\m1 = m:\\m2 = m:\\m3\n");
};

TEST_F(SideBySideTest, FailuresAtFarCopiesAreToldInCopyListOrder) {
  fs.fail(Call::create_new, "m:\\m3\\~vrn*", Fault::disk_full);
  fs.fail(Call::create_new, "m:\\m1\\~vrn*", Fault::access_denied);
  UserFile file(config, sites, working_copy);
  testing::FailureLog failures;
  EXPECT_FALSE(file.checkout(failures.list()));
  EXPECT_EQ(failures.str(), "Could not write lock file '" + lock_at("m:\\m1") + "'" +
                                testing::because(platform::CommonError::access_denied) + ".\n" +
                                "Could not write lock file '" + lock_at("m:\\m3") + "'" +
                                testing::because(platform::CommonError::disk_full) + ".\n");
  EXPECT_EQ(fs.file(lock_at("m:\\m2")), "alice||alice@example.org");
  EXPECT_EQ(fs.file("c:\\work\\plan.txt.LCK"), "alice||alice@example.org");

  testing::FailureLog removals;
  fs.fail(Call::remove, lock_at("m:\\m2"), Fault::sharing_violation, 1);
  EXPECT_FALSE(file.checkin(removals.list()));
  EXPECT_EQ(removals.str(), "Could not remove lock file '" + lock_at("m:\\m2") + "'" +
                                testing::because(platform::CommonError::sharing_violation) + ".\n");
  EXPECT_EQ(fs.file("c:\\work\\plan.txt.LCK"), std::nullopt);
}

// Working folders may be private: the first copy outside the local file's own group folder
// decides between two runs, and nothing else is written before it is won.
TEST_F(SideBySideTest, AFreeFileIsClaimedAtTheSharedCopyFirst) {
  bool others_touched = false;
  // Another user's run takes the deciding copy a moment before this one.
  fs.before(Call::move_without_replacing, lock_at("m:\\m1"),
            [&] { fs.add_file(lock_at("m:\\m1"), "bob||bob@example.org"); });
  for (const char* other : {"c:\\work\\~vrn*", "m:\\m2\\~vrn*", "m:\\m3\\~vrn*"}) {
    fs.before(Call::create_new, other, [&] { others_touched = true; });
  }
  UserFile file(config, sites, working_copy);
  bool lost = false;
  testing::FailureLog failures;
  EXPECT_TRUE(file.claim(lost, failures.list()));
  EXPECT_TRUE(lost);
  EXPECT_EQ(file.owner_name(), "bob");
  EXPECT_EQ(failures.str(), "");
  EXPECT_FALSE(others_touched);
  for (const char* other : {"c:\\work", "m:\\m2", "m:\\m3"}) {
    EXPECT_EQ(fs.names_in(other), std::vector<std::string>{"plan.txt"}) << other;
  }

  // Won there, the others are claimed too.
  fs.erase(lock_at("m:\\m1"));
  UserFile again(config, sites, working_copy);
  EXPECT_TRUE(again.claim(lost, failures.list()));
  EXPECT_FALSE(lost);
  for (const char* copy : {"c:\\work", "m:\\m1", "m:\\m2", "m:\\m3"}) {
    EXPECT_EQ(fs.file(std::string(copy) + "\\plan.txt.LCK"), "alice||alice@example.org");
  }
}

}  // namespace
}  // namespace vornik
