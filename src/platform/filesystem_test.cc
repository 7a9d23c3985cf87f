/*
 * Tests of the file system services, each run in a fresh ScratchDir whose write and make_dir give
 * back the full path of what they made. They check what stat_path reports, backslashes as
 * separators, modification times beyond 32-bit seconds, deleting, moving with and without
 * replacing, the refusal to open folders, and whole names through writing, listing, moving and
 * deleting. Two tests hand an open file to a thread that closes it after 100 ms, so that the call
 * under test meets a hold that ends while it runs.
 */
#include "platform/filesystem.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/code_units.h"
#include "support/file_bytes.h"
#include "support/scratch_dir.h"

namespace vornik::platform {
namespace {

using vornik::testing::ScratchDir;

// Maps each byte to the code unit of the same value, so the pattern agrees with widen_path
// wherever the path is plain ASCII.
std::u16string widen(const std::string& text) { return widen_bytes(text); }

TEST(FilesystemTest, StatTellsFilesDirectoriesAndMissingPathsApart) {
  ScratchDir dir;
  const FileStatus file = stat_path(dir.write("a.txt", "x"));
  EXPECT_TRUE(file.found);
  EXPECT_FALSE(file.directory);
  // A found path has a real time; only a missing one keeps the 0 checked below.
  EXPECT_GT(file.modified, 0);

  const FileStatus directory = stat_path(dir.make_dir("sub"));
  EXPECT_TRUE(directory.found);
  EXPECT_TRUE(directory.directory);
  EXPECT_GT(directory.modified, 0);

  const FileStatus missing = stat_path(dir.path("missing"));
  EXPECT_FALSE(missing.found);
  EXPECT_FALSE(missing.directory);
  EXPECT_EQ(missing.modified, 0);
}

TEST(FilesystemTest, BackslashSeparatesLevelsOnTheHost) {
  ScratchDir dir;
  dir.make_dir("sub");
  dir.write("sub/a.txt", "x");
  // The POSIX host_path turns each backslash into '/', so this reaches sub/a.txt.
  EXPECT_TRUE(stat_path(dir.path() + "\\sub\\a.txt").found);
  std::string content;
  EXPECT_EQ(read_whole_file(dir.path() + "\\sub\\a.txt", content), WholeRead::read);
  EXPECT_EQ(content, "x");
}

TEST(FilesystemTest, ModificationTimesAfter2038AreKept) {
  ScratchDir dir;
  const std::string file = dir.write("late.txt", "x");
  // 24 * 365 * 30 hours is 946,080,000 seconds, which pushes any current time past 2^31 =
  // 2,147,483,648 seconds.
  const auto thirty_years = std::chrono::hours(24 * 365 * 30);
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + thirty_years);
  const std::int64_t expected =
      static_cast<std::int64_t>(std::time(nullptr)) +
      std::chrono::duration_cast<std::chrono::seconds>(thirty_years).count();
  const std::int64_t modified = stat_path(file).modified;
  EXPECT_GT(modified, std::int64_t{1} << 31);
  // A day's slack absorbs the time between writing the file and calling std::time, and any
  // rounding by the file system's clock.
  EXPECT_NEAR(static_cast<double>(modified), static_cast<double>(expected), 86400.0);
}

TEST(FilesystemTest, RemoveDeletesFilesOnly) {
  ScratchDir dir;
  const std::string file = dir.write("a.txt", "x");
  EXPECT_TRUE(remove_file(file));
  EXPECT_FALSE(stat_path(file).found);
  // Nothing stands there any more, so a second delete fails.
  EXPECT_FALSE(remove_file(file));
}

using vornik::testing::read_bytes;

// Another program that reads a file for a moment (on Windows, a hold that keeps the file from
// being replaced or deleted) delays a replacement or a deletion, and does not fail it.
TEST(FilesystemTest, ReplacingAndRemovingWaitOutABriefReader) {
  ScratchDir dir;
  const std::string target = dir.write("lock.LCK", "old");
  const std::string replacement = dir.write("new.tmp", "new");
  // The replace pass runs first and leaves target holding "new"; the remove pass then deletes it,
  // which is why target is missing at the end.
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "replace" : "remove");
    FileHandle reader = open_file(target, "rb");
    ASSERT_NE(reader, nullptr);
    // On Windows retried_while_held sleeps 1, 2, 4 ... 512 ms, about 1023 ms in all, which
    // outlasts this 100 ms hold; POSIX lets an open file be renamed over or unlinked anyway.
    std::thread closer([reader = std::move(reader)]() mutable {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      reader.reset();
    });
    const bool done = replace ? move_replacing(replacement, target) : remove_file(target);
    closer.join();
    EXPECT_TRUE(done);
    if (replace) {
      EXPECT_EQ(read_bytes(target), "new");
    }
  }
  EXPECT_FALSE(stat_path(target).found);
}

#ifdef _WIN32
// On Windows another program can hold a file so that nobody may open it (while it replaces
// it, say). Opening waits such a brief hold out.
TEST(FilesystemTest, OpeningWaitsOutABriefExclusiveHold) {
  ScratchDir dir;
  const std::string path = dir.write("lock.LCK", "bob||");
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "read_whole_file" : "open_file");
    int held = -1;
    // _SH_DENYRW refuses every other opener for reading and writing, so opening meets a sharing
    // violation and has to wait.
    ASSERT_EQ(::_sopen_s(&held, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0), 0);
    std::thread closer([held] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::_close(held);
    });
    std::string content;
    if (whole) {
      read_whole_file(path, content);
    } else if (const FileHandle file = open_file(path, "rb")) {
      char buffer[16] = {};
      content.assign(buffer, std::fread(buffer, 1, sizeof buffer, file.get()));
    }
    closer.join();
    EXPECT_EQ(content, "bob||");
  }
}
#endif

// Of two runs that move a lock into place at once, one must find the other's there: a move
// that never replaces says so and leaves both files as they were.
TEST(FilesystemTest, AMoveThatNeverReplacesTellsWhatStandsThere) {
  ScratchDir dir;
  const std::string first = dir.write("first.tmp", "alice||");
  const std::string second = dir.write("second.tmp", "bob||");
  const std::string lock = dir.path("Plan.TXT.LCK");
  // Starting from true shows that a successful move sets taken back to false.
  bool taken = true;
  EXPECT_TRUE(move_without_replacing(first, lock, taken));
  EXPECT_FALSE(taken);
  // The lock already holds first's content, so this move must fail, report the name taken and
  // leave second where it was.
  EXPECT_FALSE(move_without_replacing(second, lock, taken));
  EXPECT_TRUE(taken);
  EXPECT_EQ(read_bytes(lock), "alice||");
  EXPECT_EQ(read_bytes(second), "bob||");
  EXPECT_FALSE(stat_path(first).found);

  // A folder of that name stands there too; a missing folder is no name taken.
  dir.make_dir("Folder.LCK");
  EXPECT_FALSE(move_without_replacing(second, dir.path("Folder.LCK"), taken));
  EXPECT_TRUE(taken);
  // The parent folder is missing: the move fails, but the name is not taken.
  EXPECT_FALSE(move_without_replacing(second, dir.path("missing") + "/Plan.TXT.LCK", taken));
  EXPECT_FALSE(taken);
  EXPECT_EQ(read_bytes(second), "bob||");
}

TEST(FilesystemTest, DirectoriesNeverOpenAsFiles) {
  ScratchDir dir;
  const std::string sub = dir.make_dir("sub");
  EXPECT_EQ(open_file(sub, "r"), nullptr);
  // Starting from "left" shows that read_whole_file empties content even when it cannot open the
  // path.
  std::string content = "left";
  EXPECT_EQ(read_whole_file(sub, content), WholeRead::cannot_open);
  EXPECT_EQ(content, "");

  // The directory check turns away only folders, so "w" still creates a new file.
  EXPECT_NE(open_file(dir.path("new.txt"), "w"), nullptr);
  EXPECT_TRUE(stat_path(dir.path("new.txt")).found);
}

// Names in any script reach the file system whole: written, found, listed under the same
// name (widen_path and narrow_name undo each other), moved and deleted.
TEST(FilesystemTest, NamesInAnyScriptMakeTheRoundTrip) {
  ScratchDir dir;
  for (const std::string name :
       {"\xCE\xA3\xCF\x87\xCE\xAD\xCE\xB4\xCE\xB9\xCE\xBF.txt", "\xE8\xA8\x88\xE5\x8A\x83.txt",
        "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.txt", "plan \xF0\x9F\x99\x82.txt", "B\xC3\xBCro.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.path() + "\\" + name;
    {
      const FileHandle file = open_file(path, "wb");
      ASSERT_NE(file, nullptr);
      std::fputs("x", file.get());
    }
    EXPECT_TRUE(stat_path(path).found);
    std::string content;
    EXPECT_EQ(read_whole_file(path, content), WholeRead::read);
    EXPECT_EQ(content, "x");

    // narrow_name undoes widen_path, so each listed entry can be compared with the program's own
    // text.
    DirectorySearch search(widen_path(dir.path() + "\\*"));
    std::vector<std::string> listed;
    std::u16string entry;
    DirectorySearch::Kind kind = DirectorySearch::Kind::unknown;
    while (search.next(entry, kind)) listed.push_back(narrow_name(entry));
    EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end());

    bool taken = true;
    // Moving and then deleting leaves the folder as it was before, ready for the next name.
    EXPECT_TRUE(move_without_replacing(path, path + ".LCK", taken));
    EXPECT_TRUE(remove_file(path + ".LCK"));
    EXPECT_FALSE(stat_path(path + ".LCK").found);
  }
}

TEST(FilesystemTest, DirectorySearchListsEveryEntry) {
  ScratchDir dir;
  dir.write("a.txt", "x");
  dir.write("b.doc.LCK", "bob||");
  dir.make_dir("sub");

  DirectorySearch search(widen(dir.path() + "\\*"));
  ASSERT_TRUE(search.is_open());
  std::vector<std::u16string> names;
  std::u16string name;
  DirectorySearch::Kind kind = DirectorySearch::Kind::unknown;
  while (search.next(name, kind)) names.push_back(name);
  // Sorted, since entries arrive in whatever order the file system gives them.
  std::sort(names.begin(), names.end());
  // On POSIX "*" matches "." and "..", because fnmatch is called without FNM_PERIOD.
  EXPECT_EQ(names, (std::vector<std::u16string>{u".", u"..", u"a.txt", u"b.doc.LCK", u"sub"}));
  // Once the end is reached, next keeps returning false.
  EXPECT_FALSE(search.next(name, kind));
}

TEST(FilesystemTest, DirectorySearchOfAMissingDirectoryGivesNothing) {
  ScratchDir dir;
  // Neither opendir nor FindFirstFileExW finds the missing folder, so is_open is false and next
  // gives nothing.
  DirectorySearch search(widen(dir.path() + "\\missing\\*"));
  EXPECT_FALSE(search.is_open());
  std::u16string name;
  DirectorySearch::Kind kind = DirectorySearch::Kind::unknown;
  EXPECT_FALSE(search.next(name, kind));
}

}  // namespace
}  // namespace vornik::platform
