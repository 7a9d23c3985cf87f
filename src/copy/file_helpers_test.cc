/*
 * Exercises the file helpers on real files in a scratch directory: status queries, copy_file
 * creating and replacing destinations byte for byte, copies that fail before or part way through,
 * paths that name one file, and byte-wise comparison. After each copy the directory listing is
 * compared with the expected names, which shows that no new file written beside the destination is
 * left behind. Tests that need a file size limit or symbolic links skip themselves on hosts that
 * offer neither.
 */
#include "copy/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::FileSizeLimit;
using vornik::testing::ScratchDir;

using vornik::testing::read_bytes;

// Lists only the folder's own entries, not those of its sub-folders, as bare names in a set, so
// listings compare without regard to order.
std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Every byte value, CR LF and Ctrl-Z included, in more than one buffer's worth.
std::string awkward_content() {
  // The null byte is pushed separately because building a std::string from a literal would stop at
  // the first embedded null.
  std::string content = "line\r\nnext\n\x1a after ctrl-z";
  content.push_back('\0');
  // 9000 rounds of all 256 byte values give 2,304,000 bytes, so a copy must take many pieces.
  for (int round = 0; round < 9000; ++round) {
    for (int byte = 0; byte < 256; ++byte) content.push_back(static_cast<char>(byte));
  }
  return content;
}

TEST(FileHelpersTest, StatusOfFilesDirectoriesAndMissingPaths) {
  ScratchDir dir;
  const std::string file = dir.write("a.txt", "x");
  const std::string sub = dir.make_dir("sub");
  const std::string missing = dir.path("missing");
  EXPECT_TRUE(file_exists(file));
  EXPECT_FALSE(is_directory(file));
  // Any value above 0 shows that a real time was read, since 0 is what an unexaminable path gives.
  EXPECT_GT(modification_time(file), 0);
  EXPECT_TRUE(file_exists(sub));
  EXPECT_TRUE(is_directory(sub));
  EXPECT_GT(modification_time(sub), 0);
  EXPECT_FALSE(file_exists(missing));
  EXPECT_FALSE(is_directory(missing));
  EXPECT_EQ(modification_time(missing), 0);
}

TEST(FileHelpersTest, CopyCreatesOrReplacesTheDestinationByteForByte) {
  ScratchDir dir;
  const std::string content = awkward_content();
  const std::string source = dir.write("source.doc", content);

  EXPECT_TRUE(copy_file(source, dir.path("new.doc")));
  EXPECT_EQ(read_bytes(dir.path("new.doc")), content);

  // The old destination is twice as long as the source, so an equal result afterwards shows that
  // no old tail survives the replacement.
  const std::string longer = dir.write("old.doc", content + content);
  EXPECT_TRUE(copy_file(source, longer));
  EXPECT_EQ(read_bytes(longer), content);
  EXPECT_EQ(read_bytes(source), content);

  const std::string empty = dir.write("empty.doc", "");
  // Even a source of zero bytes replaces the destination rather than leaving it untouched.
  EXPECT_TRUE(copy_file(empty, longer));
  EXPECT_EQ(read_bytes(longer), "");

  // Exactly the four files written remain, so none of the three copies left a new file behind.
  EXPECT_EQ(names_in(dir.path()),
            (std::set<std::string>{"source.doc", "new.doc", "old.doc", "empty.doc"}));
}

TEST(FileHelpersTest, CopyThatCannotReadOrWriteLeavesEveryFileAsItWas) {
  ScratchDir dir;
  const std::string source = dir.write("source.txt", "new content");
  const std::string destination = dir.write("dest.txt", "old content");
  const std::string folder = dir.make_dir("folder");

  EXPECT_FALSE(copy_file(dir.path("missing.txt"), destination));
  EXPECT_FALSE(copy_file(folder, destination));  // a directory is no source
  EXPECT_EQ(read_bytes(destination), "old content");

  // A directory as the destination fails too, and the checks below show it is still a directory
  // and still empty.
  EXPECT_FALSE(copy_file(source, folder));  // nor a destination
  EXPECT_TRUE(is_directory(folder));
  // copy_file creates no missing folder: the new file cannot be created, so the call fails and
  // nothing appears.
  EXPECT_FALSE(copy_file(source, dir.path("nowhere/dest.txt")));
  EXPECT_FALSE(file_exists(dir.path("nowhere")));

  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"source.txt", "dest.txt", "folder"}));
  EXPECT_TRUE(names_in(folder).empty());
}

TEST(FileHelpersTest, CopyCutOffPartWayLeavesTheOldDestinationAndNoTemporaryFile) {
  ScratchDir dir;
  const std::string source = dir.write("big.bin", std::string(1 << 20, 'x'));
  const std::string destination = dir.write("dest.bin", "old content");
  bool copied = true;
  {
    // 64 KiB against a 1 MiB source (1 << 20 = 1,048,576 bytes) makes the writes fail part way;
    // the limit holds only inside this block, so the checks below can read freely.
    const FileSizeLimit full_disk(std::int64_t{64} * 1024);
    if (!full_disk.active()) GTEST_SKIP() << "this host cannot limit file sizes";
    copied = copy_file(source, destination).ok();
  }
  EXPECT_FALSE(copied);
  EXPECT_EQ(read_bytes(destination), "old content");
  // Only the two files written before remain: the half-written new file was deleted.
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"big.bin", "dest.bin"}));
}

// A copy that fills the size allowed exactly has room for every byte.
TEST(FileHelpersTest, CopyThatExactlyFillsTheSizeLimitSucceeds) {
  ScratchDir dir;
  const std::string content(std::size_t{64} * 1024, 'x');
  const std::string source = dir.write("exact.bin", content);
  const std::string destination = dir.write("dest.bin", "old content");
  bool copied = false;
  {
    // The limit equals the content size, 65,536 bytes, the boundary case: every byte fits, so the
    // copy must succeed.
    const FileSizeLimit full_disk(static_cast<std::int64_t>(content.size()));
    if (!full_disk.active()) GTEST_SKIP() << "this host cannot limit file sizes";
    copied = copy_file(source, destination).ok();
  }
  EXPECT_TRUE(copied);
  EXPECT_EQ(read_bytes(destination), content);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"exact.bin", "dest.bin"}));
}

TEST(FileHelpersTest, OneFileUnderTwoPathTextsIsLeftWhole) {
  ScratchDir dir;
  dir.make_dir("sub");
  const std::string file = dir.write("a.txt", "precious");
  // "sub/../a.txt" names a.txt itself, so the copy reports done and the content is unchanged.
  EXPECT_TRUE(copy_file(file, dir.path("sub") + "/../a.txt"));
  EXPECT_EQ(read_bytes(file), "precious");

  // Texts that differ only in letter case are taken for one file and nothing happens.
  const std::string other = dir.write("B.txt", "other");
  // B.txt and b.TXT are treated as one file: done is returned, the content stays, and the listing
  // shows that no b.TXT was created.
  EXPECT_TRUE(copy_file(other, dir.path("b.TXT")));
  EXPECT_EQ(read_bytes(other), "other");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a.txt", "B.txt", "sub"}));

  std::error_code error;
  // The link points at the scratch directory itself, so link/a.txt names the same file as a.txt,
  // in both directions of the copy below.
  std::filesystem::create_directory_symlink(dir.path(), dir.path("link"), error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  EXPECT_TRUE(copy_file(dir.path("link") + "/a.txt", file));
  EXPECT_TRUE(copy_file(file, dir.path("link") + "/a.txt"));
  EXPECT_EQ(read_bytes(file), "precious");
}

TEST(FileHelpersTest, SameContentComparesEveryByte) {
  ScratchDir dir;
  const std::string big = awkward_content();
  std::string changed_at_end = big;
  // Only the last byte differs, so the comparison must read all 2.3 million bytes to tell the
  // files apart.
  changed_at_end.back() = 'z';
  const std::string big_file = dir.write("big", big);
  EXPECT_TRUE(same_content(big_file, dir.write("big2", big)));
  EXPECT_FALSE(same_content(big_file, dir.write("changed", changed_at_end)));

  const std::string alpha = dir.write("alpha", "alpha beta");
  EXPECT_FALSE(same_content(alpha, dir.write("alpha2", "alpha gamma")));  // first words match
  EXPECT_FALSE(same_content(alpha, dir.write("short", "alpha")));
  EXPECT_TRUE(same_content(dir.write("empty", ""), dir.write("empty2", "")));
  EXPECT_FALSE(same_content(alpha, dir.path("missing")));
  // A path missing on both sides gives false, not a match of two nothings.
  EXPECT_FALSE(same_content(dir.path("missing"), dir.path("missing")));
  // Two directories give false, since neither can be read as a file.
  EXPECT_FALSE(same_content(dir.make_dir("d1"), dir.make_dir("d2")));
}

}  // namespace
}  // namespace vornik
