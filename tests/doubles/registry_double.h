// A stand-in for the registry calls of platform/registry.h: keys and values in memory, a log
// of what was written and deleted, and failures a test can ask for.
#ifndef VORNIK_TESTS_DOUBLES_REGISTRY_DOUBLE_H
#define VORNIK_TESTS_DOUBLES_REGISTRY_DOUBLE_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vornik::testing {

struct RegistryDouble {
  // Keys by "HKCR\..." or "HKCU\..." path in lower case (names ignore letter case), each
  // with its values by lower-cased name ("" is the default value) and their stored bytes.
  std::map<std::string, std::map<std::string, std::vector<unsigned char>>> keys;
  // "set KEY\NAME=DATA" for each value stored and "delete KEY" for each key deleted, in order,
  // with KEY in lower case and "(default)" for the default value's NAME.
  std::vector<std::string> log;
  // The code with which creating or opening any key under this root ("HKCR" or "HKCU") fails.
  std::map<std::string, long> create_fails;
  // A size that registry_query_size reports instead of the true one.
  std::optional<std::uint32_t> reported_size;

  // The text of a value, or nothing when there is no such key or value.
  std::optional<std::string> text(const std::string& key, const std::string& name = "") const;
  // Stores raw bytes, or a text as REG_SZ (with its terminator).
  void put_bytes(const std::string& key, const std::string& name, std::vector<unsigned char> bytes);
  void put_text(const std::string& key, const std::string& name, const std::string& text);
  bool has_key(const std::string& key) const;
};

RegistryDouble& registry_double();
void reset_registry_double();

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_DOUBLES_REGISTRY_DOUBLE_H
