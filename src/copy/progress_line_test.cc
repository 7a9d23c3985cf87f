/*
 * Checks ProgressLine's text and its drawing. The text is shown with and without a known size, and
 * with a long name cut to 79 columns. Drawing uses times given relative to the start, so no real
 * waiting is needed. A line that is not shown must write nothing at all, not even the blanks that
 * erase it.
 */
#include "copy/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vornik {
namespace {

using std::chrono::milliseconds;
constexpr std::int64_t mib = std::int64_t{1024} * 1024;

TEST(ProgressLineTest, TextSaysWhereHowMuchAndOfHowMuch) {
  // 64 of 256 MiB is 25%, and sizes appear with one decimal.
  EXPECT_EQ(ProgressLine::text("d:\\m\\a.doc", 64 * mib, 256 * mib),
            "d:\\m\\a.doc  25%  64.0 of 256.0 MiB");
  EXPECT_EQ(ProgressLine::text("a", 3 * mib / 2, 0), "a  1.5 MiB");  // size not known
  // The name is 108 characters, so it is cut from the left and keeps its end.
  const std::string line = ProgressLine::text(std::string(100, 'x') + "\\end.doc", 0, mib);
  EXPECT_EQ(line.size(), 79U);
  EXPECT_EQ(line.substr(0, 3), "...");
  EXPECT_NE(line.find("end.doc  0%"), std::string::npos);
}

TEST(ProgressLineTest, DrawnAfterASecondAtMostFourTimesASecondAndErased) {
  std::ostringstream out;
  {
    ProgressLine line(out, "dest", true);
    const auto start = ProgressLine::Clock::now();
    line.update(1 * mib, 4 * mib, start + milliseconds(500));
    EXPECT_EQ(out.str(), "");  // a short copy shows nothing
    line.update(2 * mib, 4 * mib, start + milliseconds(1100));
    EXPECT_EQ(out.str(), "\rdest  50%  2.0 of 4.0 MiB");
    line.update(3 * mib, 4 * mib, start + milliseconds(1200));  // too soon to redraw
    // 1200 ms is only 100 ms after the draw at 1100 ms and is skipped, while 1400 ms is 300 ms
    // after it and redraws.
    line.update(4 * mib, 4 * mib, start + milliseconds(1400));
    EXPECT_EQ(out.str(), "\rdest  50%  2.0 of 4.0 MiB\rdest  100%  4.0 of 4.0 MiB");
    // Cleared, so only what the destructor writes is left to check: 26 blanks, the width of "dest
    // 100%  4.0 of 4.0 MiB".
    out.str("");
  }
  // Erased: blanks over the widest line drawn, and back to the start of the line.
  EXPECT_EQ(out.str(), "\r" + std::string(26, ' ') + "\r");
}

TEST(ProgressLineTest, NothingAtAllWhereThereIsNoConsole) {
  std::ostringstream out;
  {
    ProgressLine line(out, "dest", false);
    // Five seconds in, a line that is not shown still writes nothing, and nothing is erased at the
    // end.
    line.update(1, 2, ProgressLine::Clock::now() + std::chrono::seconds(5));
  }
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace vornik
