#include "lock/tree_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using vornik::testing::typed;

TEST(TreeWalkTest, LockFilesAreKnownByTheirLastFourCharacters) {
  const struct {
    const char* path;
    bool lock;
  } cases[] = {
      {"a.doc.LCK", true}, {"A.DOC.lck", true}, {"x.Lck", true}, {".lck", true},
      {"lck", false},      {"a.lckx", false},   {"a.lc", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_lock_file_name(c.path), c.lock) << c.path;
}

// Counts, per file, how many files its own folder level had handed out before it.
struct Counter {
  int seen = 0;
};

TEST(TreeWalkTest, EachFolderLevelHasStateOfItsOwn) {
  ScratchDir dir;
  for (const char* name : {"a/1.txt", "a/2.txt", "a/b/3.txt", "a/b/c/4.txt", "a/b/5.txt"}) {
    std::filesystem::create_directories(std::filesystem::path(dir.path(name)).parent_path());
    dir.write(name, "x");
  }
  dir.write("a/1.txt.LCK", "bob||");
  dir.make_dir("a/old.lck");
  dir.write("a/old.lck/6.txt", "x");

  std::map<std::string, int> before;
  RunContext context;
  const bool listed = walk_tree<Counter>(
      context, typed(dir.path("a")), [&](const std::string& path, Counter& level) {
        const std::string name = path.substr(path.rfind('\\') + 1);
        before[name] = level.seen++;
        // While the walk is in the file's folder, the run's context holds its listing.
        const WalkLevel* walked = context.level_of(path);
        ASSERT_NE(walked, nullptr) << path;
        EXPECT_EQ(walked->plain_files.count(name), 1U) << path;
      });
  EXPECT_TRUE(listed);
  EXPECT_EQ(context.level_of(typed(dir.path("a/1.txt"))), nullptr);  // the walk has left
  // Every file but the lock file and what is inside old.lck; each level counts its own.
  ASSERT_EQ(before.size(), 5U);
  EXPECT_EQ(before["1.txt"] + before["2.txt"], 1);
  EXPECT_EQ(before["3.txt"] + before["5.txt"], 1);
  EXPECT_EQ(before["4.txt"], 0);
}

TEST(TreeWalkTest, WhatCannotBeListedStopsTheWalk) {
  ScratchDir dir;
  const std::string file = dir.write("plain.txt", "x");
  int files = 0;
  const auto count = [&](const std::string&, Counter&) { ++files; };
  RunContext context;
  EXPECT_FALSE(walk_tree<Counter>(context, typed(file), count));
  EXPECT_FALSE(walk_tree<Counter>(context, typed(dir.path("missing")), count));
  EXPECT_EQ(files, 0);
}

TEST(TreeWalkTest, ALinkBackUpTheBranchIsNotWalkedAgain) {
  ScratchDir dir;
  dir.make_dir("a/b");
  dir.write("a/b/f.txt", "x");
  std::error_code error;
  std::filesystem::create_directory_symlink(dir.path("a"), dir.path("a/b/up"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  // A link to a folder beside the branch is followed as any folder.
  dir.make_dir("c");
  dir.write("c/g.txt", "x");
  std::filesystem::create_directory_symlink(dir.path("c"), dir.path("a/b/side"), error);

  std::vector<std::string> seen;
  RunContext context;
  EXPECT_TRUE(
      walk_tree<Counter>(context, typed(dir.path("a")), [&](const std::string& path, Counter&) {
        seen.push_back(path.substr(path.rfind('\\') + 1));
      }));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"f.txt", "g.txt"}));
}

}  // namespace
}  // namespace vornik
