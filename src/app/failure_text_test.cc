// The line each failure of the file operations gives, as the user reads it.
#include "app/failure_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/failure_lines.h"

namespace vornik {
namespace {

using Kind = Failure::Kind;

// Each kind is built with no system error, so no line carries a reason part; copy_failed is
// checked both without and with a kept name.
TEST(FailureTextTest, EachFailureHasItsLine) {
  const struct {
    // A Failure is brace-built from kind, path, other, kept and error in that order;
    // also_checked_out puts the user in other and the copy in path.
    Failure failure;
    std::string line;
  } cases[] = {
      {{Kind::unreachable, "\\\\srv\\docs", {}, {}, {}}, "Could not reach '\\\\srv\\docs'."},
      {{Kind::lock_not_written, "m:\\a.txt.LCK", {}, {}, {}},
       "Could not write lock file 'm:\\a.txt.LCK'."},
      {{Kind::lock_not_removed, "m:\\a.txt.LCK", {}, {}, {}},
       "Could not remove lock file 'm:\\a.txt.LCK'."},
      {{Kind::copy_failed, "c:\\a.txt", "m:\\a.txt", {}, {}},
       "Could not copy 'c:\\a.txt' to 'm:\\a.txt'."},
      {{Kind::copy_failed, "c:\\a.txt", "m:\\a.txt", "m:\\~vrn1-0.tmp", {}},
       "Could not copy 'c:\\a.txt' to 'm:\\a.txt'; the new copy is kept as 'm:\\~vrn1-0.tmp'."},
      {{Kind::no_remote_copy, "C:\\A.txt", {}, {}, {}},
       "Could not find a remote copy of 'C:\\A.txt'."},
      {{Kind::also_checked_out, "m:\\a.txt", "bob", {}, {}},
       "File is also checked out by 'bob' at 'm:\\a.txt'."},
  };
  for (const auto& c : cases) EXPECT_EQ(failure_line(c.failure), c.line);
}

// A failed system call's reason is the system's own message, ended by the line's period only.
TEST(FailureTextTest, TheSystemsReasonStandsBeforeTheEnd) {
  // A real disk-full error makes reason_text give the platform's own message. The asserts hold it
  // to one line with no trailing period or blank, so each line built from it ends in exactly one
  // period.
  const platform::SystemError full = platform::host_error(platform::CommonError::disk_full);
  const std::string reason = platform::reason_text(full);
  ASSERT_FALSE(reason.empty());
  EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(reason.back(), '.');
  EXPECT_NE(reason.back(), ' ');
  // A default error gives the empty reason that reason_part turns into nothing.
  EXPECT_EQ(platform::reason_text({}), "");

  EXPECT_EQ(failure_line({Kind::lock_not_written, "m:\\a.LCK", {}, {}, full}),
            "Could not write lock file 'm:\\a.LCK': " + reason + ".");
  EXPECT_EQ(failure_line({Kind::lock_not_removed, "m:\\a.LCK", {}, {}, full}),
            "Could not remove lock file 'm:\\a.LCK': " + reason + ".");
  EXPECT_EQ(failure_line({Kind::copy_failed, "c:\\a", "m:\\a", {}, full}),
            "Could not copy 'c:\\a' to 'm:\\a': " + reason + ".");
  // The reason stands before the kept part, not at the line's end; unreachable then shows that a
  // kind without a system call ignores a set error.
  EXPECT_EQ(
      failure_line({Kind::copy_failed, "c:\\a", "m:\\a", "m:\\~k.tmp", full}),
      "Could not copy 'c:\\a' to 'm:\\a': " + reason + "; the new copy is kept as 'm:\\~k.tmp'.");
  // Lines that no system call fails keep their text whatever the record carries.
  EXPECT_EQ(failure_line({Kind::unreachable, "n:", {}, {}, full}), "Could not reach 'n:'.");
}

TEST(FailureTextTest, FailuresAreSaidInOrderAndOnce) {
  Failures failures = {{Kind::unreachable, "n:", {}, {}, {}},
                       {Kind::lock_not_written, "m:\\a.LCK", {}, {}, {}}};
  std::ostringstream err;
  say_failures(err, failures);
  // The first call emptied the list, so this one writes nothing and each line appears once.
  say_failures(err, failures);
  EXPECT_EQ(err.str(), "Could not reach 'n:'.\nCould not write lock file 'm:\\a.LCK'.\n");
  EXPECT_TRUE(failures.empty());
}

}  // namespace
}  // namespace vornik
