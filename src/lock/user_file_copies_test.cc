/*
 * Exercises UserFile::get and UserFile::put against a working folder and three mirrors on real
 * files, driving each decision through modification times set relative to the local file. A table
 * of cases covers newer, equal, older, tied, missing and identical remote copies, with and without
 * Force, and then checks the outcome, the failure text and every file's content afterwards.
 * Further tests cover a forced get with no remote copy, a file with no mirrors at all, a mirror
 * folder that is gone, and a local file replaced by a folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "config/text.h"
#include "lock/user_file.h"
#include "platform/filesystem.h"
#include "support/failure_log.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using vornik::testing::typed;

// The content, or nothing where there is no such file.
std::optional<std::string> read_if_file(const std::string& path) {
  // Anything but a regular file reads as absent, so a folder standing at the path compares equal
  // to nullopt, just as no file does.
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return vornik::testing::read_bytes(path);
}

// A remote copy: its modification time in seconds against the local file's, and its content;
// no content means no such file.
struct Remote {
  // Offset from the local file's own write time: positive is newer, negative older, and 0 gives
  // exactly the same time.
  int seconds;
  const char* content;
};

enum class Operation { get, put };

// The working folder and three mirrors in one group; Plan.TXT in the working folder holds
// "local", and each mirror holds what a case gives it.
class GetPutTest : public ::testing::Test {
 protected:
  // One sites.conf line joins the working folder and the three mirrors with '=', which the
  // fixture's own comment treats as one group; vornik.conf only sets the user.
  GetPutTest()
      : sites_(dir_.write("sites.conf", typed(dir_.make_dir("work")) + "=" +
                                            typed(dir_.make_dir("m1")) + "=" +
                                            typed(dir_.make_dir("m2")) + "=" +
                                            typed(dir_.make_dir("m3")) + "\n")),
        config_(dir_.write("vornik.conf", "VRN_USER=alice\n")) {}

  // Always rewrites the local file as "local" first; a remote with null content is skipped, so its
  // mirror holds no Plan.TXT.
  void lay_out(const std::vector<Remote>& remotes) {
    const std::string local = dir_.write("work/Plan.TXT", "local");
    const auto base = std::filesystem::last_write_time(local);
    for (std::size_t i = 0; i < remotes.size(); ++i) {
      if (remotes[i].content == nullptr) continue;
      const std::string copy = dir_.write(mirror(i), remotes[i].content);
      // Times are set from the local file's time, not from the clock, so an offset of 0 is an
      // exact tie, as the strict newer-than comparisons need.
      std::filesystem::last_write_time(copy, base + std::chrono::seconds(remotes[i].seconds));
    }
  }

  // Index 0 is m1, so remotes[i] and remotes_after[i] both name mirror i + 1.
  static std::string mirror(std::size_t i) { return "m" + std::to_string(i + 1) + "/Plan.TXT"; }
  // Built with a backslash and the mixed-case name, and used verbatim in the expected failure
  // messages.
  std::string local_path() const { return typed(dir_.path("work")) + "\\Plan.TXT"; }

  ScratchDir dir_;
  const SiteConfig sites_;
  const Config config_;
};

// In the table, get takes only a strictly newer copy, and the first in list order on a tie; put
// refuses only when a newer copy differs in content from the whole local file, and Force::yes
// lifts the time rule in both.
TEST_F(GetPutTest, DecisionsOverTimesAndContents) {
  const struct {
    const char* name;
    Operation operation;
    Force force;
    std::vector<Remote> remotes;
    CopyOutcome outcome;
    const char* local_after;
    std::vector<const char*> remotes_after;  // nullptr: no such file
  } cases[] = {
      {"get takes a newer copy",
       Operation::get,
       Force::no,
       {{10, "r1"}},
       CopyOutcome::done,
       "r1",
       {"r1"}},
      {"get: equal time is not newer",
       Operation::get,
       Force::no,
       {{0, "r1"}},
       CopyOutcome::refused_newer,
       "local",
       {"r1"}},
      {"get: first of a tie",
       Operation::get,
       Force::no,
       {{5, "r1"}, {5, "r2"}},
       CopyOutcome::done,
       "r1",
       {"r1", "r2"}},
      {"get: the newest",
       Operation::get,
       Force::no,
       {{5, "r1"}, {9, "r2"}, {2, "r3"}},
       CopyOutcome::done,
       "r2",
       {"r1", "r2", "r3"}},
      {"get: all older",
       Operation::get,
       Force::no,
       {{-5, "r1"}, {-2, "r2"}},
       CopyOutcome::refused_newer,
       "local",
       {"r1", "r2"}},
      {"get forced: newest of the older",
       Operation::get,
       Force::yes,
       {{-5, "r1"}, {-2, "r2"}},
       CopyOutcome::done,
       "r2",
       {"r1", "r2"}},
      {"get: no copies",
       Operation::get,
       Force::no,
       {{0, nullptr}},
       CopyOutcome::refused_newer,
       "local",
       {nullptr}},
      {"put over older and missing",
       Operation::put,
       Force::no,
       {{-5, "r1"}, {0, nullptr}},
       CopyOutcome::done,
       "local",
       {"local", "local"}},
      {"put: equal time is no conflict",
       Operation::put,
       Force::no,
       {{0, "r1"}},
       CopyOutcome::done,
       "local",
       {"local"}},
      {"put: newer but identical",
       Operation::put,
       Force::no,
       {{5, "local"}, {-5, "r2"}},
       CopyOutcome::done,
       "local",
       {"local", "local"}},
      {"put: newer and different",
       Operation::put,
       Force::no,
       {{-5, "r1"}, {5, "other"}},
       CopyOutcome::refused_newer,
       "local",
       {"r1", "other"}},
      {"put: newer, same first word",
       Operation::put,
       Force::no,
       {{5, "local and more"}},
       CopyOutcome::refused_newer,
       "local",
       {"local and more"}},
      {"put: last of three newer",
       Operation::put,
       Force::no,
       {{-1, "r1"}, {-1, "r2"}, {5, "r3"}},
       CopyOutcome::refused_newer,
       "local",
       {"r1", "r2", "r3"}},
      {"put forced over newer",
       Operation::put,
       Force::yes,
       {{-1, "r1"}, {5, "r2"}, {0, nullptr}},
       CopyOutcome::done,
       "local",
       {"local", "local", "local"}},
  };
  // The cases share one fixture, so each pass first clears the mirrors and lays the files out
  // again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* folder : {"m1", "m2", "m3"}) {
      std::filesystem::remove_all(dir_.path(folder));
      dir_.make_dir(folder);
    }
    lay_out(c.remotes);
    UserFile file(config_, sites_, local_path());
    // Without a ready record, the outcome checks below would say nothing.
    ASSERT_EQ(file.status(), RecordStatus::ready);
    testing::FailureLog failures;
    const CopyOutcome outcome = c.operation == Operation::get ? file.get(c.force, failures.list())
                                                              : file.put(c.force, failures.list());
    EXPECT_EQ(outcome, c.outcome);
    // Refusals are outcomes, not failures: no case, not even refused_newer, may add a failure
    // line.
    EXPECT_EQ(failures.str(), "");
    EXPECT_EQ(read_if_file(dir_.path("work/Plan.TXT")), c.local_after);
    for (std::size_t i = 0; i < c.remotes_after.size(); ++i) {
      const auto expected = c.remotes_after[i] == nullptr
                                ? std::nullopt
                                : std::optional<std::string>(c.remotes_after[i]);
      EXPECT_EQ(read_if_file(dir_.path(mirror(i))), expected) << mirror(i);
    }
  }
}

// Told to take a remote copy whatever its time, get that finds none says so.
TEST_F(GetPutTest, AForcedGetWithoutARemoteCopyIsAFailure) {
  // A single remote with no content: m1 is empty, and m2 and m3 were never written.
  lay_out({{0, nullptr}});
  UserFile file(config_, sites_, local_path());
  testing::FailureLog failures;
  EXPECT_EQ(file.get(Force::yes, failures.list()), CopyOutcome::failed);
  EXPECT_EQ(failures.str(), "Could not find a remote copy of '" + local_path() + "'.\n");
  EXPECT_EQ(read_if_file(dir_.path("work/Plan.TXT")), "local");
}

TEST_F(GetPutTest, ALocalFileWithoutMirrorsHasNothingToGetOrPut) {
  // A site config with no groups, so the record lists no copies beyond the local file.
  const SiteConfig no_groups(dir_.write("none.conf", "# nothing\n"));
  const std::string local = dir_.write("work/Plan.TXT", "local");
  UserFile file(config_, no_groups, typed(local));
  EXPECT_EQ(file.get(Force::no), CopyOutcome::refused_newer);
  // Unforced, there is nothing newer to refuse; forced, the call asked for a remote copy and got
  // none.
  EXPECT_EQ(file.get(Force::yes), CopyOutcome::failed);  // forced, it has failed to get anything
  // With no targets, put has nothing left undone and reports done.
  EXPECT_EQ(file.put(Force::no), CopyOutcome::done);
  EXPECT_EQ(file.put(Force::yes), CopyOutcome::done);
  EXPECT_EQ(read_if_file(local), "local");
}

// m2 is removed after lay_out, so its folder is gone when the record is built.
TEST_F(GetPutTest, CopiesThatCannotBeMadeAreNamedAndTheOthersStillMade) {
  lay_out({{-5, "r1"}, {-5, "r2"}, {-5, "r3"}});
  std::filesystem::remove_all(dir_.path("m2"));
  UserFile file(config_, sites_, local_path());
  testing::FailureLog failures;
  // The put fails as a whole, even though the copies to m1 and m3 are still made.
  EXPECT_EQ(file.put(Force::no, failures.list()), CopyOutcome::failed);
  // The mirror folder that is gone is named as a whole, where its copy stands in the list.
  EXPECT_EQ(failures.str(), "Could not reach '" + to_lower(typed(dir_.path("m2"))) + "'.\n");
  // The put does not make the group folder itself.
  EXPECT_FALSE(std::filesystem::exists(dir_.path("m2")));
  EXPECT_EQ(read_if_file(dir_.path("m1/Plan.TXT")), "local");
  EXPECT_EQ(read_if_file(dir_.path("m3/Plan.TXT")), "local");

  // The local file turned into a folder after the record was built: get cannot replace it.
  // The folder that is gone was named once for the run: not again.
  std::filesystem::last_write_time(
      dir_.path("m1/Plan.TXT"),
      std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
  // The local file becomes a folder with content only after the record exists, so get meets it at
  // copy time; m1's time an hour ahead makes m1 the newest copy even under Force::yes.
  std::filesystem::remove(dir_.path("work/Plan.TXT"));
  dir_.make_dir("work/Plan.TXT/inside");
  failures.clear();
  EXPECT_EQ(file.get(Force::yes, failures.list()), CopyOutcome::failed);
  // The expected entry is the lower-cased m1 folder joined to the mixed-case file name.
  const std::string m1 = to_lower(typed(dir_.path("m1"))) + "\\Plan.TXT";
  EXPECT_EQ(failures.str(), "Could not copy '" + m1 + "' to '" + local_path() + "'" +
                                testing::because(platform::CommonError::folder_in_the_way) + ".\n");
  // The failed copy leaves the folder and its content in place.
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path("work/Plan.TXT/inside")));
}

}  // namespace
}  // namespace vornik
