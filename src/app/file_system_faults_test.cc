// What the file's record does when the file system fails it, staged through the fake file
// system of the tests: the fallbacks for shares that a real machine cannot stage (a refused
// no-replace move, a client that deletes before it renames, a lock found empty), and the line
// of each failure.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "app/stat_dir_report.h"
#include "doubles/fake_file_system.h"
#include "lock/user_file.h"
#include "support/failure_log.h"

namespace vornik {
namespace {

using vornik::testing::FakeFileSystem;
using Call = FakeFileSystem::Call;
using Failure = FakeFileSystem::Failure;

// Lower case throughout: on Windows the program reaches the local file through its
// lower-cased path, and the fake tells letter case apart.
constexpr char local[] = "c:\\work\\plan.txt";
constexpr char mirror[] = "m:\\mirror\\plan.txt";
constexpr char mirror_lock[] = "m:\\mirror\\plan.txt.LCK";
constexpr char alice[] = "alice||alice@example.org";

class FileSystemFaultsTest : public ::testing::Test {
 protected:
  FileSystemFaultsTest() {
    fs.add_file(local, "new work", 2'000'000'000);
    fs.add_file(mirror, "old", 1'000'000'000);
  }

  std::vector<std::string> temporaries(const std::string& folder) const {
    std::vector<std::string> found;
    for (const std::string& name : fs.names_in(folder)) {
      if (name.rfind("~vrn", 0) == 0) found.push_back(name);
    }
    return found;
  }

  FakeFileSystem fs;
  const Config config = Config::from_text("VRN_USER=alice\nVRN_EMAIL=alice@example.org\n");
  const SiteConfig sites = SiteConfig::from_text("c:\\work = m:\\mirror\n");
};

// A share mounted through a client that refuses every move that never replaces: the lock is
// created in its place, whole, and the first of two users still wins.
TEST_F(FileSystemFaultsTest, ALockIsCreatedInPlaceWhereNoReplaceMovesAreRefused) {
  fs.fail(Call::move_without_replacing, mirror_lock, Failure::refused_move);
  UserFile file(config, sites, local);
  bool lost = false;
  testing::FailureLog failures;
  EXPECT_TRUE(file.claim(lost, failures.list()));
  EXPECT_FALSE(lost);
  EXPECT_EQ(failures.str(), "");
  EXPECT_EQ(fs.file(mirror_lock), alice);
  EXPECT_EQ(temporaries("m:\\mirror"), std::vector<std::string>{});

  // Another user's lock already there: that user keeps the file.
  fs.add_file(mirror_lock, "bob||bob@example.org");
  fs.erase("c:\\work\\plan.txt.LCK");
  UserFile second(config, sites, local);
  ASSERT_TRUE(second.is_checked_out());
  EXPECT_EQ(second.owner_name(), "bob");
}

// A client that deletes the destination before it renames, and then fails the rename: the
// move is tried once more, and the new copy, the only one left there, is kept and named.
TEST_F(FileSystemFaultsTest, APutWhoseMoveLostTheOldCopyKeepsTheNewOne) {
  fs.fail(Call::move_replacing, mirror, Failure::deleted_then_refused);
  UserFile file(config, sites, local);
  testing::FailureLog failures;
  EXPECT_EQ(file.put(Force::no, failures.list()), CopyOutcome::failed);
  const std::vector<std::string> kept = temporaries("m:\\mirror");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs.file("m:\\mirror\\" + kept[0]), "new work");
  EXPECT_EQ(fs.file(mirror), std::nullopt);
  EXPECT_EQ(failures.str(), "Could not copy '" + std::string(local) + "' to '" + mirror +
                                "'; the new copy is kept as 'm:\\mirror\\" + kept[0] + "'.\n");
  EXPECT_EQ(fs.calls(Call::move_replacing), 2);
}

// A lock file found empty is one being written in two steps on such a share: it is read
// again, every 100 ms for up to a second (on the fake clock: no test waits).
TEST_F(FileSystemFaultsTest, ALockFoundEmptyIsReadAgainUntilItsTextIsThere) {
  fs.add_file(mirror_lock, "");
  const UserFile stays_empty(config, sites, local);
  EXPECT_TRUE(stays_empty.is_checked_out());
  EXPECT_EQ(stays_empty.owner_name(), "");
  EXPECT_EQ(fs.waited_milliseconds(), 900);

  // Written by its owner between the first read and the second: read again once.
  fs.before(Call::open_read, mirror_lock, [&] {
    fs.before(Call::open_read, mirror_lock,
              [&] { fs.add_file(mirror_lock, "bob||bob@example.org"); });
  });
  const std::int64_t waited_before = fs.waited_milliseconds();
  const UserFile written_later(config, sites, local);
  EXPECT_EQ(written_later.owner_name(), "bob");
  EXPECT_EQ(fs.waited_milliseconds() - waited_before, 100);
}

// Each failure of a call names what could not be done, and the rest is still done.
TEST_F(FileSystemFaultsTest, EachFailedCallIsNamedOnItsLine) {
  const std::string not_written = "Could not write lock file '" + std::string(mirror_lock) + "'.\n";
  // Access denied where the lock's new file would go.
  fs.fail(Call::create_new, "m:\\mirror\\~vrn*", Failure::access_denied, 1);
  UserFile locking(config, sites, local);
  testing::FailureLog lock_lines;
  EXPECT_FALSE(locking.checkout(lock_lines.list()));
  EXPECT_EQ(lock_lines.str(), not_written);
  EXPECT_EQ(fs.file("c:\\work\\plan.txt.LCK"), alice);

  // Another program holds the lock file: it cannot be removed.
  fs.add_file(mirror_lock, alice);
  fs.fail(Call::remove, mirror_lock, Failure::sharing_violation, 1);
  UserFile releasing(config, sites, local);
  testing::FailureLog release_lines;
  EXPECT_FALSE(releasing.checkin(release_lines.list()));
  EXPECT_EQ(release_lines.str(),
            "Could not remove lock file '" + std::string(mirror_lock) + "'.\n");
  EXPECT_EQ(fs.file("c:\\work\\plan.txt.LCK"), std::nullopt);

  // The disk fills up part way through a copy: the old copy stays, nothing is left behind.
  fs.fail(Call::write, "m:\\mirror\\~vrn*", Failure::disk_full, 1);
  UserFile putting(config, sites, local);
  testing::FailureLog copy_lines;
  EXPECT_EQ(putting.put(Force::no, copy_lines.list()), CopyOutcome::failed);
  EXPECT_EQ(copy_lines.str(), "Could not copy '" + std::string(local) + "' to '" + mirror + "'.\n");
  EXPECT_EQ(fs.file(mirror), "old");
  EXPECT_EQ(temporaries("m:\\mirror"), std::vector<std::string>{});

  // The share is gone: named once, nothing under it asked.
  fs.erase("m:\\mirror");
  UserFile away(config, sites, local);
  testing::FailureLog reach_lines;
  EXPECT_FALSE(away.checkin(reach_lines.list()));
  EXPECT_EQ(reach_lines.str(), "Could not reach 'm:\\mirror'.\n");
}

// A folder that goes away while a walk is under way is named, and the walk goes on.
TEST_F(FileSystemFaultsTest, AFolderGoneMidWalkIsNamed) {
  fs.add_file("c:\\work\\sub\\a.txt", "a");
  fs.add_file("c:\\work\\sub\\a.txt.LCK", "bob||bob@example.org");
  fs.before(Call::search_open, "c:\\work\\sub", [&] { fs.erase("c:\\work\\sub"); });
  std::ostringstream out;
  std::ostringstream errors;
  RunContext context;
  EXPECT_FALSE(
      print_stat_dir_report(context, out, errors, config, sites, "c:\\work", StatDirOptions(), 0));
  EXPECT_EQ(errors.str(), "Could not list folder 'c:\\work\\sub'.\n");
  EXPECT_EQ(out.str(), "0 of 1 files checked out.\n");
}

}  // namespace
}  // namespace vornik
