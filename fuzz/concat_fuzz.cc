// bounded_concat on any texts: it joins them when they fit 260 units with the terminator and
// otherwise stops with the overflow's failure, and it never holds more than fits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/registry_access.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Code units, two bytes each; the unit 0xFFFF separates the three texts.
  std::u16string texts[3];
  int current = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0xFFFF && current < 2) {
      ++current;
    } else {
      texts[current].push_back(unit);
    }
  }
  std::u16string joined;
  bool ended = false;
  try {
    vornik::bounded_concat(joined, vornik::text_capacity, texts[0], texts[1], texts[2]);
  } catch (const vornik::RegistryFailure& failure) {
    ended = failure.line == "Attempted buffer overflow detected.";
    if (!ended) __builtin_trap();
  }
  const std::size_t total = texts[0].size() + texts[1].size() + texts[2].size();
  if (ended != (total + 1 > vornik::text_capacity)) __builtin_trap();
  if (!ended && joined != texts[0] + texts[1] + texts[2]) __builtin_trap();
  if (joined.size() + 1 > vornik::text_capacity) __builtin_trap();
  return 0;
}
