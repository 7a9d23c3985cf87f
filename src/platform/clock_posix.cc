// POSIX: the C library's clock and time zone.
#include <ctime>

#include "platform/clock.h"

namespace vornik::platform {

std::int64_t current_time() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool to_local_time(std::int64_t moment, LocalTime& local) {
  const auto seconds = static_cast<std::time_t>(moment);
  std::tm parts{};
  // localtime_r converts by the host's time zone; a null result, such as for a moment it cannot
  // convert, gives false.
  if (::localtime_r(&seconds, &parts) == nullptr) return false;
  // tm_year counts from 1900 and tm_mon from 0: 126 and 11 give 2026 and 12.
  local.year = parts.tm_year + 1900;
  local.month = parts.tm_mon + 1;
  local.day = parts.tm_mday;
  local.hour = parts.tm_hour;
  local.minute = parts.tm_min;
  local.second = parts.tm_sec;
  // tm_gmtoff counts seconds east of UTC, as utc_offset does.
  local.utc_offset = static_cast<int>(parts.tm_gmtoff);
  return true;
}

}  // namespace vornik::platform
