#include "lock/user_file.h"
#include "support/failure_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "config/text.h"
#include "lock/lock_file.h"
#include "support/file_bytes.h"
#include "support/mirror_group.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::mirror_group_lock;
using vornik::testing::ScratchDir;
using vornik::testing::typed;
using vornik::testing::write_mirror_group;
using List = std::vector<std::string>;

using vornik::testing::read_bytes;

TEST(ResolveCopiesTest, EveryLevelOfThePathDeepestFirst) {
  const struct {
    const char* sites;
    const char* path;
    List expected;
  } cases[] = {
      {"c:\\work\\docs=d:\\mirror\\docs\n",
       "C:\\Work\\Docs\\Plan.TXT",
       {"c:\\work\\docs\\Plan.TXT", "d:\\mirror\\docs\\Plan.TXT"}},
      {"d:\\mirror\\docs=c:\\work\\docs\n",
       "C:\\Work\\Docs\\Plan.TXT",
       {"d:\\mirror\\docs\\Plan.TXT", "c:\\work\\docs\\Plan.TXT"}},  // at its place in the group
      {"", "C:\\Work\\Plan.TXT", {"C:\\Work\\Plan.TXT"}},
      {"c:\\work=e:\\w\nc:\\work\\docs=d:\\m\n",
       "C:\\Work\\Docs\\Plan.TXT",
       {"c:\\work\\docs\\Plan.TXT", "d:\\m\\Plan.TXT", "c:\\work\\Docs\\Plan.TXT",
        "e:\\w\\Docs\\Plan.TXT"}},
      {"c:\\work\\docs=d:\\m\n", "c:/work/docs/plan.txt", {"c:/work/docs/plan.txt"}},
      {"c:=z:\n", "C:\\a.txt", {"c:\\a.txt", "z:\\a.txt"}},  // the drive part is a level too
      {"=x:\n", "\\a.txt", {"\\a.txt", "x:\\a.txt"}},        // and so is the empty prefix
      {"c:\\a=d:\\b=c:\\a\n", "c:\\a\\f", {"c:\\a\\f", "d:\\b\\f", "c:\\a\\f"}},
      {"\\\\server\\share\\docs=c:\\local\n",
       "\\\\Server\\Share\\Docs\\a.txt",
       {"\\\\server\\share\\docs\\a.txt", "c:\\local\\a.txt"}},
      {"c:\\work\\docs\\plan.txt=d:\\x\n",
       "c:\\work\\docs\\plan.txt",
       {"c:\\work\\docs\\plan.txt"}},  // the full path itself is never looked up
      // A site entry written with a backslash at its end: a whole drive, a folder.
      {"c:\\work\\=d:\\m\n", "c:\\work\\a.txt", {"c:\\work\\a.txt", "d:\\m\\a.txt"}},
      {"W:\\ = M:\\\n", "W:\\Docs\\Plan.TXT", {"w:\\Docs\\Plan.TXT", "m:\\Docs\\Plan.TXT"}},
      {"c:\\work\\docs=d:\\m\n", "c:\\work\\docs\\", {"c:\\work\\docs\\", "d:\\m\\"}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const SiteConfig sites(dir.write("sites.conf", c.sites));
    EXPECT_EQ(resolve_copy_list(sites, c.path), c.expected) << c.sites << " / " << c.path;
  }
}

// A working folder and its mirror, each holding Plan.TXT, in one group of the site file.
class UserFileTest : public ::testing::Test {
 protected:
  UserFileTest()
      : sites_(dir_.write("sites.conf", typed(dir_.make_dir("work")) + " = " +
                                            typed(dir_.make_dir("mirror")) + "\n")) {
    dir_.write("work/Plan.TXT", "plan");
    dir_.write("mirror/Plan.TXT", "plan");
  }

  Config config(const std::string& text) const { return Config(dir_.write("vornik.conf", text)); }
  std::string local() const { return typed(dir_.path("work")) + "\\Plan.TXT"; }
  // The copies as the record lists them: the site table's lower-cased folders.
  std::string listed(const char* folder) const {
    return to_lower(typed(dir_.path(folder))) + "\\Plan.TXT";
  }
  std::string lock(const char* folder) const { return dir_.path(folder) + "/Plan.TXT.LCK"; }

  ScratchDir dir_;
  const SiteConfig sites_;
};

TEST_F(UserFileTest, PathsThatAreNoFileGiveTheirStatusAndEmptyValues) {
  const Config alice = config("VRN_USER=alice\n");
  const struct {
    std::string path;
    RecordStatus status;
  } cases[] = {{typed(dir_.path("work")) + "\\missing.txt", RecordStatus::not_found},
               {typed(dir_.path("work")), RecordStatus::directory}};
  for (const auto& c : cases) {
    const UserFile file(alice, sites_, c.path);
    EXPECT_EQ(file.status(), c.status) << c.path;
    EXPECT_TRUE(file.copies().empty());
    EXPECT_FALSE(file.is_checked_out());
    EXPECT_EQ(file.owner_name(), "");
    EXPECT_EQ(file.owner_email(), "");
  }
}

TEST_F(UserFileTest, CheckoutMarksEveryCopyAndCheckinReleasesThem) {
  const Config alice = config("VRN_USER=alice\nVRN_EMAIL=alice@example.org\n");
  UserFile file(alice, sites_, local());
  ASSERT_EQ(file.status(), RecordStatus::ready);
  EXPECT_EQ(file.copies(), (List{listed("work"), listed("mirror")}));
  EXPECT_FALSE(file.is_checked_out());

  testing::FailureLog failures;
  EXPECT_TRUE(file.checkout(failures.list()));
  EXPECT_TRUE(file.is_checked_out());
  EXPECT_EQ(file.owner_name(), "");  // what construction read stays
  EXPECT_EQ(read_bytes(lock("work")), "alice||alice@example.org");
  EXPECT_EQ(read_bytes(lock("mirror")), "alice||alice@example.org");

  const UserFile again(alice, sites_, local());
  EXPECT_TRUE(again.is_checked_out());
  EXPECT_EQ(again.owner_name(), "alice");
  EXPECT_EQ(again.owner_email(), "alice@example.org");

  EXPECT_TRUE(file.checkin(failures.list()));
  EXPECT_FALSE(file.is_checked_out());
  EXPECT_FALSE(std::filesystem::exists(lock("work")));
  EXPECT_FALSE(std::filesystem::exists(lock("mirror")));
  EXPECT_FALSE(UserFile(alice, sites_, local()).is_checked_out());
  EXPECT_EQ(failures.str(), "");
  // Nothing but the copies is left in either folder: no temporary file.
  for (const char* folder : {"work", "mirror"}) {
    const auto entries = std::distance(std::filesystem::directory_iterator(dir_.path(folder)),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << folder;
  }
}

TEST_F(UserFileTest, TheFirstLockInListOrderNamesTheHolder) {
  const Config alice = config("VRN_USER=alice\n");
  dir_.write("mirror/Plan.TXT.LCK", "bob||bob@example.org");
  const UserFile only_mirror(alice, sites_, local());
  EXPECT_TRUE(only_mirror.is_checked_out());
  EXPECT_EQ(only_mirror.owner_name(), "bob");

  dir_.write("work/Plan.TXT.LCK", "carol||");
  UserFile both(alice, sites_, local());
  EXPECT_EQ(both.owner_name(), "carol");
  EXPECT_EQ(both.owner_email(), "");

  EXPECT_TRUE(both.checkin());  // whoever wrote them
  EXPECT_FALSE(std::filesystem::exists(lock("work")));
  EXPECT_FALSE(std::filesystem::exists(lock("mirror")));
}

TEST_F(UserFileTest, WithoutUserOrEmailTheLockHoldsJustTheSeparator) {
  const Config nobody = config("");
  dir_.write("work/Plan.TXT.LCK", "bob||bob@example.org");
  UserFile file(nobody, sites_, local());
  EXPECT_TRUE(file.checkout());  // overwrites bob's lock
  EXPECT_EQ(read_bytes(lock("work")), "||");
  EXPECT_EQ(read_bytes(lock("mirror")), "||");
  const UserFile again(nobody, sites_, local());
  EXPECT_TRUE(again.is_checked_out());
  EXPECT_EQ(again.owner_name(), "");
}

TEST_F(UserFileTest, LocksThatCannotBeWrittenOrRemovedAreNamed) {
  const Config alice = config("VRN_USER=alice\n");
  // A lock that cannot be written where the mirror's folder stands: a folder in its way.
  dir_.make_dir("mirror/Plan.TXT.LCK");
  dir_.write("mirror/Plan.TXT.LCK/inside", "x");
  UserFile file(alice, sites_, local());
  testing::FailureLog failures;
  EXPECT_FALSE(file.checkout(failures.list()));
  EXPECT_TRUE(file.is_checked_out());
  EXPECT_EQ(failures.str(), "Could not write lock file '" + listed("mirror") + ".LCK'" +
                                testing::because(platform::CommonError::folder_in_the_way) + ".\n");
  EXPECT_EQ(read_bytes(lock("work")), "alice||");
  std::filesystem::remove_all(lock("mirror"));
  EXPECT_TRUE(file.checkin());  // a lock that is not there needs no removal

  // A lock file that is a folder (with something in it) cannot be read or removed: the file
  // counts as held by nobody that can be named.
  dir_.make_dir("work/Plan.TXT.LCK");
  dir_.write("work/Plan.TXT.LCK/inside", "x");
  UserFile held(alice, sites_, local());
  EXPECT_TRUE(held.is_checked_out());
  EXPECT_EQ(held.owner_name(), "");
  EXPECT_EQ(held.owner_email(), "");
  failures.clear();
  EXPECT_FALSE(held.checkin(failures.list()));
  EXPECT_EQ(failures.str(), "Could not remove lock file '" + listed("work") + ".LCK'" +
                                testing::because(platform::CommonError::folder_in_the_way) + ".\n");
  EXPECT_TRUE(std::filesystem::is_directory(lock("work")));
}

// A mirror folder of the site file that is not there is named once, in place of a line for
// each copy under it; nothing under it is taken for a free copy, and the rest is done.
TEST_F(UserFileTest, AGroupFolderThatIsNotThereIsNamedOnceAndSkipped) {
  const std::string gone = typed(dir_.path("gone"));
  const SiteConfig sites(dir_.write(
      "three.conf",
      typed(dir_.path("work")) + " = " + typed(dir_.path("mirror")) + " = " + gone + "\n"));
  const Config alice = config("VRN_USER=alice\n");
  const std::string not_reached = "Could not reach '" + to_lower(gone) + "'.\n";

  UserFile file(alice, sites, local());
  ASSERT_EQ(file.copies().size(), 3u);
  EXPECT_TRUE(file.copy_reachable(0));
  EXPECT_TRUE(file.copy_reachable(1));
  EXPECT_FALSE(file.copy_reachable(2));
  EXPECT_EQ(file.reachable_copies(), 2u);

  testing::FailureLog failures;
  EXPECT_FALSE(file.checkout(failures.list()));
  EXPECT_EQ(read_bytes(lock("work")), "alice||");
  EXPECT_EQ(read_bytes(lock("mirror")), "alice||");
  EXPECT_FALSE(file.checkin(failures.list()));  // the same run names the folder once
  EXPECT_TRUE(file.report_unreachable(failures.list()));
  EXPECT_EQ(failures.str(), not_reached);
  EXPECT_FALSE(std::filesystem::exists(lock("work")));
  EXPECT_FALSE(std::filesystem::exists(dir_.path("gone")));  // nothing is made there

  // The folder of the local file itself is never in question, even listed as a mirror.
  const SiteConfig mirror_first(
      dir_.write("first.conf", gone + " = " + typed(dir_.path("work")) + "\n"));
  UserFile local_side(alice, mirror_first, local());
  testing::FailureLog named;
  EXPECT_TRUE(local_side.report_unreachable(named.list()));
  EXPECT_EQ(named.str(), not_reached);
  EXPECT_FALSE(local_side.copy_reachable(0));
  EXPECT_TRUE(local_side.copy_reachable(1));
}

TEST(ResolveCopiesTest, EachCopyComesWithItsGroupFolder) {
  ScratchDir dir;
  const SiteConfig sites(dir.write("sites.conf", "c:\\work=e:\\w\nc:\\work\\docs=d:\\m\n"));
  List groups;
  resolve_copy_list(sites, "C:\\Work\\Docs\\Plan.TXT", &groups);
  EXPECT_EQ(groups, (List{"c:\\work\\docs", "d:\\m", "c:\\work", "e:\\w"}));
  groups.clear();
  resolve_copy_list(sites, "f:\\other\\a.txt", &groups);
  EXPECT_EQ(groups, List{""});  // the path itself, in no group
}

// A group folder that is a whole drive is asked at its root; any other folder as it stands.
TEST(GroupFoldersTest, ADriveIsAskedAtItsRoot) {
  const struct {
    const char* folder;
    const char* asked;
  } cases[] = {
      {"m:", "m:\\"},
      {"Z:", "Z:\\"},
      {"m:\\", "m:\\"},
      {"m:\\docs", "m:\\docs"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"1:", "1:"},
      {"mm:", "mm:"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(folder_to_ask(c.folder), c.asked) << c.folder;
}

// Five copies of one file, c0\Plan.TXT first.
class ClaimTest : public ::testing::Test {
 protected:
  ClaimTest() : local_(write_mirror_group(dir_, 5)) {}
  std::string lock(int n) const { return mirror_group_lock(dir_, n); }

  ScratchDir dir_;
  const std::string local_;
};

// Another run's lock appears at the third copy between the look for locks (construction)
// and the writing of this run's.
TEST_F(ClaimTest, ALockThatAppearsMeanwhileWinsUnlessItIsThisUsersOwn) {
  const struct {
    const char* appearing;  // at the third copy; nullptr: none
    bool lost;
    const char* holder;
  } cases[] = {
      {nullptr, false, ""},
      {"bob||bob@example.org", true, "bob"},
      {"alice||alice@example.org", false, ""},  // this user's own text: no loss
      {"alice||old@example.org", true, "alice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appearing == nullptr ? "none" : c.appearing);
    const SiteConfig sites(dir_.path("sites.conf"));
    const Config alice(dir_.write("vornik.conf", "VRN_USER=alice\nVRN_EMAIL=alice@example.org\n"));
    UserFile file(alice, sites, local_);
    ASSERT_EQ(file.copies().size(), 5u);
    ASSERT_FALSE(file.is_checked_out());
    if (c.appearing != nullptr) dir_.write("c2/Plan.TXT.LCK", c.appearing);

    bool lost = false;
    testing::FailureLog failures;
    EXPECT_TRUE(file.claim(lost, failures.list()));
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(failures.str(), "");
    EXPECT_TRUE(file.is_checked_out());
    EXPECT_EQ(file.owner_name(), c.holder);
    for (int n = 0; n < 5; ++n) {
      const bool theirs = n == 2 && c.appearing != nullptr;
      if (theirs) {
        EXPECT_EQ(read_bytes(lock(n)), c.appearing) << n;
      } else if (c.lost) {
        EXPECT_FALSE(std::filesystem::exists(lock(n))) << n;  // none of this run's stays
      } else {
        EXPECT_EQ(read_bytes(lock(n)), "alice||alice@example.org") << n;
      }
      std::filesystem::remove(lock(n));
    }
    const auto temporaries =
        std::count_if(std::filesystem::recursive_directory_iterator(dir_.path()),
                      std::filesystem::recursive_directory_iterator(),
                      [](const auto& entry) { return entry.path().extension() == ".tmp"; });
    EXPECT_EQ(temporaries, 0);
  }
}

}  // namespace
}  // namespace vornik
