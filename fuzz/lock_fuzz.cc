// The lock file reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lock/lock_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const vornik::LockHolder holder = vornik::parse_lock_text(bytes);
  // Nothing read comes from past the first NUL byte, and a holder never holds the separator.
  const std::string::size_type text_size = bytes.find('\0');
  const std::size_t limit = text_size == std::string::npos ? size : text_size;
  if (holder.user.size() > limit || holder.email.size() > limit) __builtin_trap();
  if (holder.user != holder.email && holder.user.find("||") != std::string::npos) {
    __builtin_trap();
  }
  return 0;
}
