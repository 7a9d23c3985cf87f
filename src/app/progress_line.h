// A line on the console that says how far a long copy has come (get's one copy, or all of a
// put's copies together), how fast it goes and how long it will take yet, redrawn in place
// and erased when the copy ends. On anything but a console it shows nothing at all.
#ifndef VORNIK_APP_PROGRESS_LINE_H
#define VORNIK_APP_PROGRESS_LINE_H

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace vornik {

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  // shown: whether the stream is a console (the platform knows).
  // label: what is copied (the destination of get, the local file of put).
  ProgressLine(std::ostream& out, std::string label, bool shown);
  // Erases the line if it was drawn.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Draws the line once the copy has run for more than a second, at most four times a second.
  void update(std::int64_t copied, std::int64_t total, Clock::time_point now = Clock::now());

  // The text of the line: the label, the percentage and the MiB copied of the total, and
  // after `seconds` of copying the rate and the time left.
  static std::string text(const std::string& label, std::int64_t copied, std::int64_t total,
                          double seconds = 0);

 private:
  std::ostream& out;
  std::string label;
  bool shown;
  Clock::time_point started;
  Clock::time_point drawn_at{};
  std::size_t drawn_width = 0;  // 0: nothing on the console yet
};

}  // namespace vornik

#endif  // VORNIK_APP_PROGRESS_LINE_H
