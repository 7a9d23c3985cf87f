// The vornik.conf loader and get_value on any bytes.
#include <cstddef>
#include <cstdint>

#include <string>
#include "config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vornik::Config config =
      vornik::Config::from_text(std::string(reinterpret_cast<const char*>(data), size));
  if (config.status() != vornik::LoadStatus::loaded)
    __builtin_trap();  // a file that exists always loads
  for (const char* key : {"VRN_USER", "vrn_email", "VRN_CONFIG_DIR", "", "x"}) {
    const std::string value = config.get_value(key);
    if (value.size() > size) __builtin_trap();
  }
  return 0;
}
