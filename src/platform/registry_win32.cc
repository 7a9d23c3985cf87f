// Win32 implementation of the registry calls: wide-character calls on HKEY_CLASSES_ROOT and
// HKEY_CURRENT_USER, each key opened with full access.
#include <windows.h>

#include "platform/registry.h"

namespace vornik::platform {

namespace {
HKEY root_handle(RegistryRoot root) {
  return root == RegistryRoot::classes_root ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

// Passes the UTF-16 text as it is, wchar_t being 16 bits on Windows; the pointer is valid only
// while text lives.
const wchar_t* wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

// The stored number turned back into an HKEY; a closed key gives a null one.
HKEY handle_of(const RegistryKey& key) { return reinterpret_cast<HKEY>(key.get()); }
}  // namespace

long registry_create_key(RegistryRoot root, const std::u16string& sub_key, RegistryKey& key) {
  HKEY opened = nullptr;
  const LONG result =
      ::RegCreateKeyExW(root_handle(root), wide(sub_key), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &opened, nullptr);
  // The key gets the handle only on success and holds none otherwise; reset closes whatever it
  // held before.
  key.reset(result == ERROR_SUCCESS ? reinterpret_cast<RegistryHandle>(opened) : 0);
  return result;
}

long registry_set_text(const RegistryKey& key, const std::u16string& value_name,
                       const std::u16string& text) {
  // The size counts the terminator: "abc" gives (3 + 1) * 2 = 8 bytes.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
  return ::RegSetValueExW(handle_of(key), wide(value_name), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

long registry_query_size(const RegistryKey& key, const std::u16string& value_name,
                         std::uint32_t& size) {
  DWORD bytes = 0;
  // With no data buffer, the call reports only the value's size in bytes.
  const LONG result =
      ::RegQueryValueExW(handle_of(key), wide(value_name), nullptr, nullptr, nullptr, &bytes);
  size = bytes;
  return result;
}

long registry_query_data(const RegistryKey& key, const std::u16string& value_name,
                         std::vector<unsigned char>& data, std::uint32_t& size) {
  // size comes in as the capacity and leaves as the number of bytes read; the buffer is grown so
  // it can hold that capacity.
  if (data.size() < size) data.resize(size);
  DWORD bytes = size;
  const LONG result =
      ::RegQueryValueExW(handle_of(key), wide(value_name), nullptr, nullptr, data.data(), &bytes);
  size = bytes;
  return result;
}

long registry_delete_key(RegistryRoot root, const std::u16string& sub_key) {
  // RegDeleteKeyW removes only a key that has no sub-keys.
  return ::RegDeleteKeyW(root_handle(root), wide(sub_key));
}

void registry_close_handle(RegistryHandle handle) { ::RegCloseKey(reinterpret_cast<HKEY>(handle)); }

}  // namespace vornik::platform
