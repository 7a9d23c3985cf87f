// The registry calls the Explorer menu entries need, each returning the registry's own
// result code (0 for success, as the Win32 calls do).
//
// Win32: HKEY_CLASSES_ROOT and HKEY_CURRENT_USER through the wide-character calls. The POSIX
// stand-in keeps the same tree of keys and REG_SZ values as folders and text files in
// vornik.registry beside the executable, so the commands behave the same way, each copy of
// the program has its own, and a person can read it.
#ifndef VORNIK_PLATFORM_REGISTRY_H
#define VORNIK_PLATFORM_REGISTRY_H

#include <cstdint>
#include <string>
#include <vector>

namespace vornik::platform {

enum class RegistryRoot { classes_root, current_user };

// The platform's handle of an open key (an HKEY on Win32), as a number; 0 for none.
using RegistryHandle = std::uintptr_t;

// Closes a handle that registry_create_key opened.
void registry_close_handle(RegistryHandle handle);

// An open key, closed when it goes out of scope or by close(); move-only, so that exactly
// one owner closes it.
class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() { close(); }
  RegistryKey(RegistryKey&& other) noexcept : handle(other.handle) { other.handle = 0; }
  RegistryKey& operator=(RegistryKey&& other) noexcept {
    if (this != &other) reset(other.handle);
    other.handle = 0;
    return *this;
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  RegistryHandle get() const { return handle; }
  // Takes over an open handle, closing the one held before.
  void reset(RegistryHandle opened) {
    close();
    handle = opened;
  }
  void close() {
    if (handle != 0) registry_close_handle(handle);
    handle = 0;
  }

 private:
  RegistryHandle handle = 0;
};

// Well-known result codes, as Win32 numbers them.
constexpr long registry_success = 0;
constexpr long registry_not_found = 2;
constexpr long registry_access_denied = 5;

// Creates the key (and any missing keys above it) or opens it, with full access, into key
// (which holds none when it fails).
// sub_key uses backslashes between key names.
long registry_create_key(RegistryRoot root, const std::u16string& sub_key, RegistryKey& key);

// Stores text as a REG_SZ value, its size counting the terminating null. An empty value
// name names the key's default value.
long registry_set_text(const RegistryKey& key, const std::u16string& value_name,
                       const std::u16string& text);

// Size in bytes of a value's data, without reading it.
long registry_query_size(const RegistryKey& key, const std::u16string& value_name,
                         std::uint32_t& size);

// Reads up to size bytes of a value's data; size becomes the number of bytes returned.
long registry_query_data(const RegistryKey& key, const std::u16string& value_name,
                         std::vector<unsigned char>& data, std::uint32_t& size);

// Deletes a key that has no sub-keys.
long registry_delete_key(RegistryRoot root, const std::u16string& sub_key);

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_REGISTRY_H
