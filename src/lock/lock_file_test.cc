/*
 * Runs parse_lock_text over a table of byte strings, each with the user and e-mail it must give,
 * then checks lock_content and lock_path_of on one example each.
 */
#include "lock/lock_file.h"

#include <gtest/gtest.h>

#include <string>

namespace vornik {
namespace {

TEST(LockFileTest, ReaderRules) {
  // bytes is a std::string so that cases built with an explicit length keep their embedded NULs.
  const struct {
    // The "\tbob ||  b " case shows that trim strips only the ends of the whole text, leaving "bob
    // " and "  b" around the split.
    std::string bytes;
    const char* user;
    const char* email;
  } cases[] = {
      {"alice||alice@example.org", "alice", "alice@example.org"},
      {"alice||", "alice", ""},
      {"||", "", ""},
      {"", "", ""},
      {"bob\r\n", "bob\n", "bob\n"},  // no "||": the whole text, untrimmed, is both
      {" bob||b  \r\n", "bob", "b"},
      {"a||b||c", "a", "b||c"},
      {"\tbob ||  b ", "bob ", "  b"},
      {std::string("bob\0||x", 7), "bob", "bob"},  // the text ends at a NUL
      {std::string("a||b\0c", 6), "a", "b"},
      {"a|b", "a|b", "a|b"},
  };
  for (const auto& c : cases) {
    const LockHolder holder = parse_lock_text(c.bytes);
    // Streaming the bytes names the failing case in the test output.
    EXPECT_EQ(holder.user, c.user) << c.bytes;
    EXPECT_EQ(holder.email, c.email) << c.bytes;
  }
  EXPECT_EQ(lock_content("alice", ""), "alice||");
  EXPECT_EQ(lock_path_of("c:\\work\\report.doc"), "c:\\work\\report.doc.LCK");
}

}  // namespace
}  // namespace vornik
