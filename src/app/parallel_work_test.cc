// The commands whose calls to the mirrors run side by side (put's copies, the listings and
// removals of the walks): what they print, and in what order, is what one call after another
// printed. Each test puts standard output and standard error into one stream, so that the
// order between the two is checked as well. Each runs twice: with every call handed to a
// worker (as through a share), and as on a local disk, where quick calls stay on the
// walk's own thread. This program also runs under the thread sanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/directory_checkin.h"
#include "app/stat_dir_report.h"
#include "config/text.h"
#include "doubles/doubles_test.h"
#include "lock/user_file.h"
#include "platform/filesystem.h"
#include "support/failure_log.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using vornik::testing::typed;

constexpr char question[] =
    "File is checked out by 'bob', checkin anyway?\n[Y]es, [N]o, Yes to [A]ll, N[O] to All: ";

// The working folder and four mirrors in one group: m1 and m3 plain, m2 whose lock files
// (and copies) are folders with a file in them, so that nothing there can be removed or
// replaced, and m4 that is not there at all.
class ParallelWorkTest : public vornik::testing::DoublesTest,
                         public ::testing::WithParamInterface<long long> {
 protected:
  ~ParallelWorkTest() override { worth_a_worker_microseconds = 500; }
  ParallelWorkTest()
      : handed_over_((worth_a_worker_microseconds = GetParam())),
        sites_(dir_.write("sites.conf", typed(dir_.make_dir("work")) + "=" + mirror(1) + "=" +
                                            mirror(2) + "=" + mirror(3) + "=" + mirror(4) + "\n")),
        alice_(dir_.write("vornik.conf", "VRN_USER=alice\n")) {}

  std::string mirror(int n) const {
    const std::string name = "m" + std::to_string(n);
    if (n != 4) dir_.make_dir(name);
    return typed(dir_.path(name));
  }
  std::string listed(int n) const { return to_lower(mirror(n)); }
  std::string work(const std::string& name) const { return typed(dir_.path("work/" + name)); }

  // A file at the working folder and at every mirror there is.
  void file(const std::string& name) const {
    dir_.write("work/" + name, "local");
    for (int n = 1; n <= 3; ++n) dir_.write("m" + std::to_string(n) + "/" + name, "mirror");
  }
  // A lock at the working folder and at m1 and m3; at m2 a folder of that name with a file.
  void held(const std::string& name, const std::string& holder) const {
    for (const char* top : {"work", "m1", "m3"}) {
      dir_.write(std::string(top) + "/" + name + ".LCK", holder + "||");
    }
    dir_.make_dir("m2/" + name + ".LCK");
    dir_.write("m2/" + name + ".LCK/inside", "x");
  }

  // The folders of the tree (below work) and their files, depth first in listing order: the
  // order the walk visits them, as the platform's listing gives it.
  std::vector<std::string> walk_order(const std::string& folder = "") const {
    std::vector<std::string> order;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path("work/" + folder))) {
      const std::string name = folder.empty() ? entry.path().filename().string()
                                              : folder + "/" + entry.path().filename().string();
      if (entry.is_directory()) {
        for (std::string& below : walk_order(name)) order.push_back(std::move(below));
      } else if (name.size() < 4 || name.substr(name.size() - 4) != ".LCK") {
        order.push_back(name);
      }
    }
    return order;
  }

  long long handed_over_;
  ScratchDir dir_;
  const SiteConfig sites_;
  const Config alice_;
};

// 0: every call to a worker; 500: as the program decides on a local disk.
INSTANTIATE_TEST_SUITE_P(HandingOver, ParallelWorkTest, ::testing::Values(0LL, 500LL));

TEST_P(ParallelWorkTest, PutNamesEachFailureInTheOrderOfTheCopies) {
  file("Plan.TXT");
  std::filesystem::remove(dir_.path("m2/Plan.TXT"));
  dir_.make_dir("m2/Plan.TXT");
  dir_.write("m2/Plan.TXT/inside", "x");
  UserFile plan(alice_, sites_, work("Plan.TXT"));
  testing::FailureLog failures;
  EXPECT_EQ(plan.put(Force::yes, failures.list()), CopyOutcome::failed);
  // The local file as put reaches it: lower-cased where paths ignore letter case.
  const std::string source =
      platform::paths_ignore_case() ? to_lower(work("Plan.TXT")) : work("Plan.TXT");
  EXPECT_EQ(failures.str(), "Could not copy '" + source + "' to '" + listed(2) + "\\Plan.TXT'" +
                                testing::because(platform::CommonError::folder_in_the_way) +
                                ".\nCould not reach '" + listed(4) + "'.\n");
  for (int n : {1, 3}) {
    EXPECT_EQ(vornik::testing::read_bytes(dir_.path("m" + std::to_string(n) + "/Plan.TXT")),
              "local");
  }
  EXPECT_TRUE(std::filesystem::exists(dir_.path("m2/Plan.TXT/inside")));
}

TEST_P(ParallelWorkTest, CheckinDirSaysEverythingInTheOrderOfTheWalk) {
  for (const char* folder : {"a", "b", "c", "d"}) {
    for (const char* top : {"work", "m1", "m2", "m3"})
      dir_.make_dir(std::string(top) + "/" + folder);
    file(std::string(folder) + "/mine.txt");
    held(std::string(folder) + "/mine.txt", "alice");
    file(std::string(folder) + "/bobs.txt");
    held(std::string(folder) + "/bobs.txt", "bob");
    file(std::string(folder) + "/free.txt");
  }
  // What one removal after another said: the unreachable mirror before the first file; for
  // each of alice's files and each of bob's that the answer releases, the lock at m2 that
  // cannot be removed; each question after the lines of the files before it.
  std::string expected = "Could not reach '" + listed(4) + "'.\n";
  std::string answers;
  bool release = false;
  for (const std::string& name : walk_order()) {
    const std::string leaf = name.substr(name.find('/') + 1);
    std::string m2_lock = listed(2) + "\\" + name + ".LCK";
    std::replace(m2_lock.begin(), m2_lock.end(), '/', '\\');
    const std::string cannot = "Could not remove lock file '" + m2_lock + "'" +
                               testing::because(platform::CommonError::folder_in_the_way) + ".\n";
    if (leaf == "mine.txt") expected += cannot;
    if (leaf != "bobs.txt") continue;
    release = !release;  // y and n by turns
    answers += release ? "y" : "n";
    expected += std::string(question) + (release ? "\n" + cannot : "Skipping...\n\n");
  }
  std::istringstream in(answers);
  std::ostringstream both;
  RunContext context;
  EXPECT_EQ(checkin_directory(context, alice_, sites_, typed(dir_.path("work")), {in, both, both}),
            RunEnd::failed);
  EXPECT_EQ(both.str(), expected);
  for (const char* folder : {"a", "b", "c", "d"}) {
    for (const char* top : {"work", "m1", "m3"}) {
      EXPECT_FALSE(
          std::filesystem::exists(dir_.path(std::string(top) + "/" + folder + "/mine.txt.LCK")));
    }
  }
}

TEST_P(ParallelWorkTest, StatDirListsInTheOrderOfTheWalk) {
  for (const char* folder : {"a", "b", "c"}) {
    for (const char* top : {"work", "m1", "m2", "m3"})
      dir_.make_dir(std::string(top) + "/" + folder);
    file(std::string(folder) + "/bobs.txt");
    held(std::string(folder) + "/bobs.txt", "bob");
    file(std::string(folder) + "/free.txt");
    // Held at m3 only: the walk reads the holder there.
    file(std::string(folder) + "/far.txt");
    dir_.write(std::string("m3/") + folder + "/far.txt.LCK", "carol||");
  }
  std::string expected = "Could not reach '" + listed(4) + "'.\n";
  for (std::string name : walk_order()) {
    const std::string leaf = name.substr(name.find('/') + 1);
    std::replace(name.begin(), name.end(), '/', '\\');
    if (leaf == "bobs.txt") expected += work(name) + ": bob\n";
    if (leaf == "far.txt") expected += work(name) + ": carol [locked at 1 of 4 copies]\n";
  }
  expected += "\n6 of 9 files checked out.\n";
  std::ostringstream both;
  RunContext context;
  EXPECT_FALSE(
      print_stat_dir_report(context, both, both, alice_, sites_, typed(dir_.path("work"))));
  EXPECT_EQ(both.str(), expected);
}

}  // namespace
}  // namespace vornik
