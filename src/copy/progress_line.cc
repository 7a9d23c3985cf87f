/*
 * Keeps one overwritable console line of copy progress. Nothing is drawn in the first second, and
 * there is at most one redraw per 250 ms. Each draw starts with a carriage return and is padded
 * with blanks to the widest line drawn so far. The destructor blanks that width again. text()
 * builds the line, cutting the destination from the left behind "..." so the whole line fits in 79
 * columns.
 */
#include "copy/progress_line.h"

#include <cstdio>

namespace vornik {

namespace {
constexpr auto quiet_time = std::chrono::seconds(1);
constexpr auto redraw_time = std::chrono::milliseconds(250);
// Short enough not to wrap on a console of 80 columns, where \r could not reach it back.
constexpr std::size_t widest_line = 79;

std::string mebibytes(std::int64_t bytes) {
  char text[32];
  // One decimal of mebibytes: 3 MiB / 2 gives "1.5".
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}
}  // namespace

ProgressLine::ProgressLine(std::ostream& out, std::string destination, bool shown)
    : out(out), destination(std::move(destination)), shown(shown), started(Clock::now()) {}

ProgressLine::~ProgressLine() {
  // A line never drawn, because it was hidden or quiet throughout, leaves nothing to erase.
  if (drawn_width == 0) return;
  out << '\r' << std::string(drawn_width, ' ') << '\r' << std::flush;
}

std::string ProgressLine::text(const std::string& destination, std::int64_t copied,
                               std::int64_t total) {
  std::string figures;
  if (total > 0) {
    // Whole percent by integer division: 64 MiB of 256 MiB gives 25.
    figures = "  " + std::to_string(copied * 100 / total) + "%  " + mebibytes(copied) + " of " +
              mebibytes(total) + " MiB";
  } else {
    figures = "  " + mebibytes(copied) + " MiB";  // a source whose size is not known
  }
  std::string name = destination;
  if (name.size() + figures.size() > widest_line) {
    // For figures of 20 characters, room is 79 - 20 - 3 = 56, so "..." plus the name's last 56
    // characters plus the figures makes exactly 79.
    const std::size_t room =
        widest_line > figures.size() + 3 ? widest_line - figures.size() - 3 : 0;
    name = "..." + name.substr(name.size() - std::min(room, name.size()));
  }
  return name + figures;
}

void ProgressLine::update(std::int64_t copied, std::int64_t total, Clock::time_point now) {
  // The test is "<=", so an update at exactly one second is still quiet.
  if (!shown || now - started <= quiet_time) return;
  if (drawn_width > 0 && now - drawn_at < redraw_time) return;
  const std::string line = text(destination, copied, total);
  // Blanks over what a longer line before left.
  const std::size_t width = std::max(line.size(), drawn_width);
  out << '\r' << line << std::string(width - line.size(), ' ') << std::flush;
  drawn_width = width;
  drawn_at = now;
}

}  // namespace vornik
