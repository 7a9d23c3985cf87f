// The time now, and a moment as the host's local time shows it.
#ifndef VORNIK_PLATFORM_CLOCK_H
#define VORNIK_PLATFORM_CLOCK_H

#include <cstdint>

namespace vornik::platform {

// Seconds since 1970-01-01 UTC.
std::int64_t current_time();

// A moment on the local clock, and how far that clock is ahead of UTC then.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int utc_offset = 0;  // seconds; negative west of Greenwich
};

// The moment (seconds since 1970-01-01 UTC) in the host's time zone, daylight saving time
// included (Win32: the system's time zone; POSIX: TZ, else the system's). False when the
// host cannot convert it.
bool to_local_time(std::int64_t moment, LocalTime& local);

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_CLOCK_H
