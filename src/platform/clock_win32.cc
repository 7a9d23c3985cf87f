// Win32: the system clock and the system's time zone. The C run-time's localtime is not
// used: it would read a TZ variable in its own format instead of the system's setting.
#include <windows.h>

#include "platform/clock.h"

namespace vornik::platform {

namespace {
constexpr std::int64_t ticks_per_second = 10000000;         // FILETIME counts 100 ns
constexpr std::int64_t seconds_1601_to_1970 = 11644473600;  // between the two epochs

std::int64_t seconds_of(const SYSTEMTIME& time) {
  FILETIME file_time{};
  ::SystemTimeToFileTime(&time, &file_time);
  const std::int64_t ticks =
      (static_cast<std::int64_t>(file_time.dwHighDateTime) << 32) | file_time.dwLowDateTime;
  return ticks / ticks_per_second - seconds_1601_to_1970;
}
}  // namespace

std::int64_t current_time() {
  SYSTEMTIME now{};
  ::GetSystemTime(&now);
  return seconds_of(now);
}

bool to_local_time(std::int64_t moment, LocalTime& local) {
  if (moment < -seconds_1601_to_1970) return false;
  const std::int64_t ticks = (moment + seconds_1601_to_1970) * ticks_per_second;
  FILETIME file_time{};
  file_time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  file_time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  SYSTEMTIME utc{};
  SYSTEMTIME here{};
  if (!::FileTimeToSystemTime(&file_time, &utc) ||
      !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &here)) {
    return false;
  }
  local.year = here.wYear;
  local.month = here.wMonth;
  local.day = here.wDay;
  local.hour = here.wHour;
  local.minute = here.wMinute;
  local.second = here.wSecond;
  local.utc_offset = static_cast<int>(seconds_of(here) - seconds_of(utc));
  return true;
}

}  // namespace vornik::platform
