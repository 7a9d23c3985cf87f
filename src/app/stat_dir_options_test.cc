/*
 * Table-driven checks of parse_stat_dir_options. Valid cases are parsed from index 3, after the
 * program, command and path. Error cases are parsed from index 0 and must return false with the
 * exact message.
 */
#include "app/stat_dir_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornik {
namespace {

TEST(StatDirOptionsTest, ReadsOptionsAfterThePathAndIgnoresOtherWords) {
  // The valid cases show three things. Words without "--" are skipped. A later --older-than
  // replaces an earlier one, and leading zeros are accepted ("007"). The limit of 1000000 days is
  // inclusive.
  const struct {
    std::vector<std::string> words;
    bool mine, ages, json;
    // The expected value -1 means --older-than was not given.
    std::int64_t older_than;
  } cases[] = {
      {{}, false, false, false, -1},
      {{"extra", "-x", "mine"}, false, false, false, -1},
      {{"--mine"}, true, false, false, -1},
      {{"--age", "--json"}, false, true, true, -1},
      {{"--older-than", "0"}, false, false, false, 0},
      {{"--older-than", "007", "--mine", "--older-than", "3"}, true, false, false, 3},
      {{"--older-than", "1000000"}, false, false, false, 1000000},
  };
  for (const auto& c : cases) {
    // The program, command and path come first, and parsing starts past them at index 3.
    std::vector<std::string> words = {"vornik", "stat_dir", "C:\\Docs"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    StatDirOptions options;
    std::string error;
    ASSERT_TRUE(parse_stat_dir_options(words, 3, options, error)) << error;
    EXPECT_EQ(options.mine, c.mine);
    EXPECT_EQ(options.ages, c.ages);
    EXPECT_EQ(options.json, c.json);
    EXPECT_EQ(options.older_than, c.older_than);
  }
}

TEST(StatDirOptionsTest, SaysWhatIsWrongWithABadOption) {
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "Unknown option '--bogus'."},
      {{"--mine", "--JSON"}, "Unknown option '--JSON'."},
      {{"--"}, "Unknown option '--'."},
      {{"--older-than"}, "--older-than needs a number of days."},
      {{"--older-than", ""}, "--older-than needs a number of days."},
      {{"--older-than", "-1"}, "--older-than needs a number of days."},
      {{"--older-than", "+1"}, "--older-than needs a number of days."},
      {{"--older-than", "2d"}, "--older-than needs a number of days."},
      {{"--older-than", "1000001"}, "--older-than needs a number of days."},
      {{"--older-than", "99999999999999999999"}, "--older-than needs a number of days."},
  };
  for (const auto& c : cases) {
    StatDirOptions options;
    std::string error;
    EXPECT_FALSE(parse_stat_dir_options(c.words, 0, options, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace vornik
