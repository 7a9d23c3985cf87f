/*
 * Keeps one process-wide RegistryDouble and serves the platform registry functions from it: keys
 * under lower-cased paths that begin "hkcr" or "hkcu", each holding values as raw bytes under
 * lower-cased names. registry_create_key makes a key and every key above it and issues a new
 * handle mapped to its path in open_keys; the set and query functions look the handle up and
 * return 6 when it is not open, and registry_close_handle forgets it. reset_registry_double
 * replaces the double and drops every handle, while the handle counter keeps rising.
 */
#include "doubles/registry_double.h"

#include <algorithm>

#include "config/text.h"
#include "platform/code_units.h"
#include "platform/registry.h"

namespace vornik::testing {

// Helpers of this file only. Key and value names ignore ASCII letter case, as the registry's
// do for the names the tests use.
std::string lower(std::string text) { return to_lower(std::move(text)); }
std::string narrow(const std::u16string& text) { return platform::narrow_units(text); }

// Every root other than classes_root maps to HKCU.
std::string root_name(platform::RegistryRoot root) {
  return root == platform::RegistryRoot::classes_root ? "HKCR" : "HKCU";
}

std::map<platform::RegistryHandle, std::string>& open_keys() {
  static std::map<platform::RegistryHandle, std::string> keys;
  return keys;
}

RegistryDouble& registry_double() {
  static RegistryDouble instance;
  return instance;
}

void reset_registry_double() {
  // Assigning a new double drops keys, staged failures, the log and any reported size together.
  registry_double() = RegistryDouble();
  open_keys().clear();
}

std::optional<std::string> RegistryDouble::text(const std::string& key,
                                                const std::string& name) const {
  const auto found = keys.find(lower(key));
  if (found == keys.end()) return std::nullopt;
  const auto value = found->second.find(lower(name));
  if (value == found->second.end()) return std::nullopt;
  std::string out;
  // Reads pairs as UTF-16 little-endian and stops at the first zero pair: 'h',0,'i',0,0,0 gives
  // "hi"; only the low byte of each unit is kept, and an odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < value->second.size(); i += 2) {
    if (value->second[i] == 0 && value->second[i + 1] == 0) break;
    out.push_back(static_cast<char>(value->second[i]));
  }
  return out;
}

void RegistryDouble::put_bytes(const std::string& key, const std::string& name,
                               std::vector<unsigned char> bytes) {
  keys[lower(key)][lower(name)] = std::move(bytes);
}

void RegistryDouble::put_text(const std::string& key, const std::string& name,
                              const std::string& text) {
  std::vector<unsigned char> bytes;
  // The text and its terminating zero, each char as two bytes with a zero high byte: "hi" becomes
  // 6 bytes.
  for (const char c : text + '\0') {
    bytes.push_back(static_cast<unsigned char>(c));
    bytes.push_back(0);
  }
  put_bytes(key, name, bytes);
}

bool RegistryDouble::has_key(const std::string& key) const { return keys.count(lower(key)) != 0; }

}  // namespace vornik::testing

namespace vornik::platform {

using vornik::testing::lower;
using vornik::testing::narrow;
using vornik::testing::open_keys;
using vornik::testing::registry_double;
using vornik::testing::root_name;

long registry_create_key(RegistryRoot root, const std::u16string& sub_key, RegistryKey& key) {
  key.close();
  // A stored failure code is returned for every create under that root, keyed by the upper-case
  // name.
  const auto fails = registry_double().create_fails.find(root_name(root));
  if (fails != registry_double().create_fails.end()) return fails->second;
  // The key and every key above it.
  std::string path = lower(root_name(root));
  std::string name;
  // The appended backslash flushes the last segment, and empty segments are skipped:
  // "Software\\\\Vrn\\" under HKCU makes "hkcu\\software" and "hkcu\\software\\vrn", leaving
  // existing values alone.
  for (const char c : narrow(sub_key) + '\\') {
    if (c != '\\') {
      name.push_back(c);
      continue;
    }
    if (name.empty()) continue;
    path += "\\" + lower(name);
    registry_double().keys[path];
    name.clear();
  }
  // Never reset, so handles are not reused for the life of the process.
  static RegistryHandle last_key = 0;
  open_keys()[++last_key] = path;
  key.reset(last_key);
  return registry_success;
}

long registry_set_text(const RegistryKey& key, const std::u16string& value_name,
                       const std::u16string& text) {
  const auto open = open_keys().find(key.get());
  if (open == open_keys().end()) return 6;  // an invalid handle
  std::vector<unsigned char> bytes;
  for (const char16_t unit : text + u'\0') {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  registry_double().keys[open->second][lower(narrow(value_name))] = bytes;
  // The log keeps the value name as given, or "(default)" for the empty name, under the
  // lower-cased key path.
  registry_double().log.push_back("set " + open->second + "\\" +
                                  (value_name.empty() ? "(default)" : narrow(value_name)) + "=" +
                                  narrow(text));
  return registry_success;
}

long registry_query_size(const RegistryKey& key, const std::u16string& value_name,
                         std::uint32_t& size) {
  const auto open = open_keys().find(key.get());
  if (open == open_keys().end()) return 6;
  // Subscripting gives back an empty key when the handle's key was deleted after opening.
  const auto& values = registry_double().keys[open->second];
  const auto value = values.find(lower(narrow(value_name)));
  if (value == values.end()) return registry_not_found;
  // When reported_size is set it replaces the true size, but only for a value that exists.
  size = registry_double().reported_size.value_or(static_cast<std::uint32_t>(value->second.size()));
  return registry_success;
}

long registry_query_data(const RegistryKey& key, const std::u16string& value_name,
                         std::vector<unsigned char>& data, std::uint32_t& size) {
  const auto open = open_keys().find(key.get());
  if (open == open_keys().end()) return 6;
  const auto& values = registry_double().keys[open->second];
  const auto value = values.find(lower(narrow(value_name)));
  if (value == values.end()) return registry_not_found;
  constexpr long more_data = 234;
  // Two checks: the size the caller states and the buffer's real size must each hold the value, or
  // 234 returns with `size` unchanged. A 6-byte value with size 4 fails; with size 8 and an 8-byte
  // buffer, 6 bytes are copied to the front and size becomes 6.
  if (value->second.size() > size) return more_data;
  // As the registry does: never more than the buffer the caller says it has.
  if (data.size() < size) return more_data;
  std::copy(value->second.begin(), value->second.end(), data.begin());
  size = static_cast<std::uint32_t>(value->second.size());
  return registry_success;
}

long registry_delete_key(RegistryRoot root, const std::u16string& sub_key) {
  // The sub-key is lower-cased but not split, so doubled backslashes are not collapsed as in
  // create.
  const std::string path = lower(root_name(root) + "\\" + narrow(sub_key));
  auto& keys = registry_double().keys;
  if (keys.count(path) == 0) return registry_not_found;
  for (const auto& other : keys) {
    // rfind at 0 tests a prefix: any key below this one refuses the delete; open handles to a
    // deleted key stay in open_keys.
    if (other.first.rfind(path + "\\", 0) == 0) return registry_access_denied;  // a sub-key
  }
  keys.erase(path);
  registry_double().log.push_back("delete " + path);
  return registry_success;
}

// An unknown handle is ignored.
void registry_close_handle(RegistryHandle handle) { open_keys().erase(handle); }

}  // namespace vornik::platform
