#include "shell/registry_access.h"

#include <vector>

namespace vornik {

namespace {
using platform::RegistryKey;
using platform::RegistryRoot;

// The most a value may hold for this program to read it: a class name or a command line is
// far shorter, and a larger size is not allocated on the registry's word.
constexpr std::uint32_t largest_value = 1U << 20;

[[noreturn]] void fail(const char* message, long code) {
  throw RegistryFailure{message + std::to_string(code)};
}

RegistryKey open_key(RegistryRoot root, const std::u16string& sub_key) {
  RegistryKey key;
  const long result = platform::registry_create_key(root, sub_key, key);
  if (result != platform::registry_success) {
    fail("Failed opening registry key.  Error number: ", result);
  }
  return key;
}
}  // namespace

void report_overflow() { throw RegistryFailure{"Attempted buffer overflow detected."}; }

void bounded_concat(std::u16string& destination, std::size_t capacity, const std::u16string& a,
                    const std::u16string& b, const std::u16string& c) {
  if (a.size() + 1 > capacity) report_overflow();
  destination = a;
  for (const std::u16string* source : {&b, &c}) {
    if (destination.size() + source->size() + 1 > capacity) report_overflow();
    destination += *source;
  }
}

void write_registry_text(RegistryRoot root, const std::u16string& sub_key,
                         const std::u16string& value_name, const std::u16string& text) {
  RegistryKey key = open_key(root, sub_key);
  const long result = platform::registry_set_text(key, value_name, text);
  key.close();  // before the failure is said and the run ends
  if (result != platform::registry_success) {
    fail("Failed writing registry value.  Error number: ", result);
  }
}

std::u16string read_registry_text(RegistryRoot root, const std::u16string& sub_key,
                                  const std::u16string& value_name) {
  RegistryKey key = open_key(root, sub_key);
  std::uint32_t size = 0;
  long result = platform::registry_query_size(key, value_name, size);
  if (result != platform::registry_success) {
    key.close();
    fail("Failed retrieving registry value length.  Error number: ", result);
  }
  // A size beyond any text of ours is not taken on trust; the read then says the value
  // holds more than the buffer.
  size = std::min(size, largest_value);
  std::vector<unsigned char> data(size);
  result = platform::registry_query_data(key, value_name, data, size);
  key.close();
  if (result != platform::registry_success) {
    fail("Failed retrieving registry value.  Error number: ", result);
  }
  // Whole code units of the bytes returned, up to the first null; an odd last byte is no
  // code unit.
  std::u16string text;
  const std::size_t returned = std::min<std::size_t>(size, data.size());
  for (std::size_t i = 0; i + 1 < returned; i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace vornik
