// What the file's record does when the file system fails it, staged through the fake file
// system of the tests: the fallbacks for shares that a real machine cannot stage (a refused
// no-replace move, a client that deletes before it renames, a lock found empty), and the line
// of each failure.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <tuple>

#include "app/stat_dir_report.h"
#include "doubles/fake_file_system.h"
#include "lock/user_file.h"
#include "support/failure_log.h"

namespace vornik {
namespace {

using vornik::testing::FakeFileSystem;
using Call = FakeFileSystem::Call;
using Fault = FakeFileSystem::Failure;

// Lower case throughout: on Windows the program reaches the local file through its
// lower-cased path, and the fake tells letter case apart.
constexpr char local[] = "c:\\work\\plan.txt";
constexpr char mirror[] = "m:\\mirror\\plan.txt";
constexpr char mirror_lock[] = "m:\\mirror\\plan.txt.LCK";
constexpr char alice[] = "alice||alice@example.org";

// What a failure line says before its end for a failure staged at the fake.
std::string because(Fault failure) { return reason_part(FakeFileSystem::error_of(failure)); }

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
  fs.fail(Call::move_without_replacing, mirror_lock, Fault::refused_move);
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
  fs.fail(Call::move_replacing, mirror, Fault::deleted_then_refused);
  UserFile file(config, sites, local);
  testing::FailureLog failures;
  EXPECT_EQ(file.put(Force::no, failures.list()), CopyOutcome::failed);
  const std::vector<std::string> kept = temporaries("m:\\mirror");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(fs.file("m:\\mirror\\" + kept[0]), "new work");
  EXPECT_EQ(fs.file(mirror), std::nullopt);
  EXPECT_EQ(failures.str(), "Could not copy '" + std::string(local) + "' to '" + mirror + "'" +
                                because(Fault::deleted_then_refused) +
                                "; the new copy is kept as 'm:\\mirror\\" + kept[0] + "'.\n");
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

  // Written by its owner a moment after the record's read and its first read again: found
  // after one wait.
  fs.before(Call::open_read, mirror_lock, [&] {
    fs.before(Call::open_read, mirror_lock, [&] {
      fs.before(Call::open_read, mirror_lock,
                [&] { fs.add_file(mirror_lock, "bob||bob@example.org"); });
    });
  });
  const std::int64_t waited_before = fs.waited_milliseconds();
  const UserFile written_later(config, sites, local);
  EXPECT_EQ(written_later.owner_name(), "bob");
  EXPECT_EQ(fs.waited_milliseconds() - waited_before, 100);

  // An empty lock at a copy that does not name the holder is not waited for: the first copy's
  // lock does.
  fs.add_file("c:\\work\\plan.txt.LCK", "alice||alice@example.org");
  fs.add_file(mirror_lock, "");
  const std::int64_t waited_then = fs.waited_milliseconds();
  const UserFile held_here(config, sites, local);
  EXPECT_EQ(held_here.owner_name(), "alice");
  EXPECT_EQ(fs.waited_milliseconds(), waited_then);
}

// Each failed call is named on its line with the system's reason, the failed step's own
// (not that of the clean-up after it), and the rest is still done.
TEST_F(FileSystemFaultsTest, EachFailedCallIsNamedOnItsLineWithItsReason) {
  const std::string lock_line = "Could not write lock file '" + std::string(mirror_lock) + "'";
  const std::string remove_line = "Could not remove lock file '" + std::string(mirror_lock) + "'";
  const std::string put_line = "Could not copy '" + std::string(local) + "' to '" + mirror + "'";
  const std::string get_line = "Could not copy '" + std::string(mirror) + "' to '" + local + "'";
  enum class Run { checkout, checkin, put, get };
  const struct {
    const char* what;
    Run run;
    std::vector<std::tuple<Call, std::string, Fault>> staged;
    std::string line;
  } cases[] = {
      {"lock's new file denied",
       Run::checkout,
       {{Call::create_new, "m:\\mirror\\~vrn*", Fault::access_denied}},
       lock_line + because(Fault::access_denied)},
      {"disk full writing the lock",
       Run::checkout,
       {{Call::write, "m:\\mirror\\~vrn*", Fault::disk_full}},
       lock_line + because(Fault::disk_full)},
      {"disk full flushing the lock",
       Run::checkout,
       {{Call::flush_to_disk, "m:\\mirror\\~vrn*", Fault::disk_full}},
       lock_line + because(Fault::disk_full)},
      {"disk full closing the lock",
       Run::checkout,
       {{Call::close, "m:\\mirror\\~vrn*", Fault::disk_full}},
       lock_line + because(Fault::disk_full)},
      {"lock held open by another program",
       Run::checkout,
       {{Call::move_replacing, mirror_lock, Fault::sharing_violation}},
       lock_line + because(Fault::sharing_violation)},
      {"lock removal held open",
       Run::checkin,
       {{Call::remove, mirror_lock, Fault::sharing_violation}},
       remove_line + because(Fault::sharing_violation)},
      {"source denied",
       Run::put,
       {{Call::open_read, local, Fault::access_denied}},
       put_line + because(Fault::access_denied)},
      {"disk full, and the clean-up denied too",
       Run::put,
       {{Call::write, "m:\\mirror\\~vrn*", Fault::disk_full},
        {Call::remove, "m:\\mirror\\~vrn*", Fault::access_denied}},
       put_line + because(Fault::disk_full)},
      {"move over the copy denied",
       Run::put,
       {{Call::move_replacing, mirror, Fault::access_denied}},
       put_line + because(Fault::access_denied)},
      {"disk full beside the local file",
       Run::get,
       {{Call::write, "c:\\work\\~vrn*", Fault::disk_full}},
       get_line + because(Fault::disk_full)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFileSystem fresh;
    fresh.add_file(local, "new work", 2'000'000'000);
    fresh.add_file(mirror, "old", 1'000'000'000);
    if (c.run == Run::checkout || c.run == Run::checkin) fresh.add_file(mirror_lock, alice);
    for (const auto& [call, path, failure] : c.staged) fresh.fail(call, path, failure, 1);
    UserFile file(config, sites, local);
    testing::FailureLog failures;
    switch (c.run) {
      case Run::checkout:
        EXPECT_FALSE(file.checkout(failures.list()));
        EXPECT_EQ(fresh.file("c:\\work\\plan.txt.LCK"), alice);  // the other copy is locked
        break;
      case Run::checkin:
        EXPECT_FALSE(file.checkin(failures.list()));
        EXPECT_EQ(fresh.file("c:\\work\\plan.txt.LCK"), std::nullopt);
        break;
      case Run::put:
        EXPECT_EQ(file.put(Force::yes, failures.list()), CopyOutcome::failed);
        EXPECT_EQ(fresh.file(mirror), "old");
        break;
      case Run::get:
        EXPECT_EQ(file.get(Force::yes, failures.list()), CopyOutcome::failed);
        EXPECT_EQ(fresh.file(local), "new work");
        break;
    }
    EXPECT_EQ(failures.str(), c.line + ".\n");
    ASSERT_EQ(failures.all().size(), 1u);
    EXPECT_TRUE(failures.all()[0].error.known());
  }
}

// The share is gone: named once, without a reason (no call failed), and nothing under it asked.
TEST_F(FileSystemFaultsTest, AShareThatIsGoneIsNamedOnce) {
  fs.add_file(mirror_lock, alice);
  fs.erase("m:\\mirror");
  UserFile away(config, sites, local);
  testing::FailureLog reach_lines;
  EXPECT_FALSE(away.checkin(reach_lines.list()));
  EXPECT_EQ(reach_lines.str(), "Could not reach 'm:\\mirror'.\n");
  EXPECT_EQ(fs.calls(Call::remove), 1);  // the local lock only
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
  EXPECT_EQ(errors.str(), "Could not list folder 'c:\\work\\sub'" + because(Fault::gone) + ".\n");
  EXPECT_EQ(out.str(), "0 of 1 files checked out.\n");
}

}  // namespace
}  // namespace vornik
