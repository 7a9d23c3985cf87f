/*
 * Checks the formatted text for known and unknown sizes, with and without elapsed time, and for a
 * label that is too long. It drives update with explicit time points to check the one-second quiet
 * time and the 250 ms throttle. It also checks the destructor's erase and that nothing is written
 * when shown is false.
 */
#include "app/progress_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vornik {
namespace {

using std::chrono::milliseconds;
constexpr std::int64_t mib = std::int64_t{1024} * 1024;

TEST(ProgressLineTest, TextSaysWhereHowMuchAndOfHowMuch) {
  EXPECT_EQ(ProgressLine::text("d:\\m\\a.doc", 64 * mib, 256 * mib),
            "d:\\m\\a.doc  25%  64.0 of 256.0 MiB");
  EXPECT_EQ(ProgressLine::text("a", 3 * mib / 2, 0), "a  1.5 MiB");  // size not known
  // With the time it has taken: the rate, and the time left at that rate.
  EXPECT_EQ(ProgressLine::text("a.doc", 64 * mib, 256 * mib, 8),
            "a.doc  25%  64.0 of 256.0 MiB  8.0 MiB/s  24 s left");
  EXPECT_EQ(ProgressLine::text("a.doc", 10 * mib, 1000 * mib, 2),
            "a.doc  1%  10.0 of 1000.0 MiB  5.0 MiB/s  3 min 18 s left");
  EXPECT_EQ(ProgressLine::text("a.doc", mib, 8000 * mib, 1),
            "a.doc  0%  1.0 of 8000.0 MiB  1.0 MiB/s  2 h 13 min left");
  EXPECT_EQ(ProgressLine::text("a", 3 * mib, 0, 2), "a  3.0 MiB  1.5 MiB/s");
  // A label of over 100 characters forces the cut. The result is exactly 79 columns, begins with
  // "...", and still ends with the file name.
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
    // At 500 ms the copy is still inside the quiet second.
    line.update(1 * mib, 4 * mib, start + milliseconds(500));
    EXPECT_EQ(out.str(), "");  // a short copy shows nothing
    line.update(2 * mib, 4 * mib, start + milliseconds(1100));
    const std::string first = out.str();
    // At 1.1 s, 2 MiB / 1.1 s is about 1.82 MiB/s, shown as "1.8". The 2 MiB left take about 1.1
    // s, which rounds to "1 s".
    EXPECT_EQ(first.rfind("\rdest  50%  2.0 of 4.0 MiB  1.8 MiB/s  1 s left", 0), 0U) << first;
    // This is only 100 ms after the first draw, under the 250 ms gap.
    line.update(3 * mib, 4 * mib, start + milliseconds(1200));  // too soon to redraw
    EXPECT_EQ(out.str(), first);
    // This is 300 ms after the first draw. 4 MiB / 1.4 s is about 2.86 MiB/s, shown as "2.9", and
    // nothing is left, so "0 s".
    line.update(4 * mib, 4 * mib, start + milliseconds(1400));
    EXPECT_EQ(out.str()
                  .substr(first.size())
                  .rfind("\rdest  100%  4.0 of 4.0 MiB  2.9 MiB/s  0 s left", 0),
              0U)
        << out.str();
    // The output is cleared so that only the destructor's erase remains. The widest line, the 100%
    // one, is 47 characters long.
    out.str("");
  }
  // Erased: blanks over the widest line drawn, and back to the start of the line.
  EXPECT_EQ(out.str(), "\r" + std::string(47, ' ') + "\r");
}

TEST(ProgressLineTest, NothingAtAllWhereThereIsNoConsole) {
  std::ostringstream out;
  {
    ProgressLine line(out, "dest", false);
    // Five seconds in would draw if shown were true.
    line.update(1, 2, ProgressLine::Clock::now() + std::chrono::seconds(5));
  }
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace vornik
