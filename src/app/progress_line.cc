/*
 * Formats and throttles a one-line copy progress display that is redrawn in place with carriage
 * returns. text builds the label plus the figures, and keeps the line within 79 columns by cutting
 * the label from the left behind "...". update draws nothing until more than a second has passed
 * since construction, then redraws at most once per 250 ms, padding with blanks over any longer
 * earlier line. The destructor blanks the widest width drawn. When shown is false, update returns
 * at once, drawn_width stays 0 and nothing is ever written.
 */
#include "app/progress_line.h"

#include <cmath>
#include <cstdio>

namespace vornik {

namespace {
// A copy must run strictly longer than this before the first draw, so a copy of a second or less
// never shows a line.
constexpr auto quiet_time = std::chrono::seconds(1);
// This is the least gap between two draws, and it applies only once something has been drawn.
constexpr auto redraw_time = std::chrono::milliseconds(250);
// Short enough not to wrap on a console of 80 columns, where \r could not reach it back.
constexpr std::size_t widest_line = 79;

std::string mebibytes(std::int64_t bytes) {
  char text[32];
  // The value is printed with one decimal: 1572864 bytes (1.5 MiB) becomes "1.5".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

// "42 s", "3 min 5 s", "2 h 7 min": the time left as a person reads it.
std::string duration_text(double seconds) {
  // Seconds are rounded first. 198 gives "3 min 18 s", and 7999 gives "2 h 13 min", because the
  // hour form drops the seconds.
  const std::int64_t whole = std::llround(seconds);
  if (whole < 60) return std::to_string(whole) + " s";
  if (whole < 3600) return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
  return std::to_string(whole / 3600) + " h " + std::to_string(whole / 60 % 60) + " min";
}
}  // namespace

ProgressLine::ProgressLine(std::ostream& out, std::string label, bool shown)
    : out(out), label(std::move(label)), shown(shown), started(Clock::now()) {}

ProgressLine::~ProgressLine() {
  // Nothing was drawn, either because shown was false or the copy stayed quiet, so writing blanks
  // would only add noise.
  if (drawn_width == 0) return;
  out << '\r' << std::string(drawn_width, ' ') << '\r' << std::flush;
}

std::string ProgressLine::text(const std::string& label, std::int64_t copied, std::int64_t total,
                               double seconds) {
  std::string figures;
  // Integer division truncates the percentage: 10 of 1000 MiB shows 1%, and 1 of 8000 MiB shows
  // 0%.
  if (total > 0) {
    figures = "  " + std::to_string(copied * 100 / total) + "%  " + mebibytes(copied) + " of " +
              mebibytes(total) + " MiB";
  } else {
    figures = "  " + mebibytes(copied) + " MiB";  // a source whose size is not known
  }
  // Both values must be positive so the rate never divides by zero. With an unknown size (total 0)
  // and bytes copied, total is below copied and no time left is shown.
  if (seconds > 0 && copied > 0) {
    const double rate = static_cast<double>(copied) / seconds;
    figures += "  " + mebibytes(static_cast<std::int64_t>(rate)) + " MiB/s";
    if (total >= copied) {
      figures += "  " + duration_text(static_cast<double>(total - copied) / rate) + " left";
    }
  }
  std::string name = label;
  // Room leaves exactly 79 columns for "..." plus the label's tail plus the figures. With 20
  // columns of figures, room is 56 and the line is 3+56+20.
  if (name.size() + figures.size() > widest_line) {
    const std::size_t room =
        widest_line > figures.size() + 3 ? widest_line - figures.size() - 3 : 0;
    name = "..." + name.substr(name.size() - std::min(room, name.size()));
  }
  return name + figures;
}

void ProgressLine::update(std::int64_t copied, std::int64_t total, Clock::time_point now) {
  // This returns before drawn_at is touched, so the throttle starts only at the first real draw.
  if (!shown || now - started <= quiet_time) return;
  if (drawn_width > 0 && now - drawn_at < redraw_time) return;
  const std::string line =
      text(label, copied, total, std::chrono::duration<double>(now - started).count());
  // Blanks over what a longer line before left.
  const std::size_t width = std::max(line.size(), drawn_width);
  out << '\r' << line << std::string(width - line.size(), ' ') << std::flush;
  drawn_width = width;
  drawn_at = now;
}

}  // namespace vornik
