// POSIX stand-in for the registry: a store beside the executable, vornik.registry, in which
// every key is a directory under HKEY_CLASSES_ROOT or HKEY_CURRENT_USER. Key and value names
// compare without regard to the letter case of A to Z, as in the registry, and are kept in
// lower case. A REG_SZ value is a file named "=" and the value's name (the default value is
// the file "="), holding its text as UTF-8 without a terminator, so that a person can read
// it; its size and data are given as the registry gives them, in UTF-16 with the terminator.
// A value is written to a temporary file and renamed into place, so a run cut off half-way
// leaves the store whole.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "platform/executable_posix.h"
#include "platform/registry.h"
#include "platform/unicode.h"

namespace vornik::platform {

namespace {
constexpr long registry_invalid_function = 1;
constexpr long registry_invalid_handle = 6;

long code_of(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return registry_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
      return registry_access_denied;
    default:
      return registry_invalid_function;
  }
}

// A key's or value's name as a path component: UTF-8 with A to Z lower-cased, so that names
// ignore letter case, and '/', '%' and '=' escaped, so that a name stays one component.
std::string component_of(const std::u16string& name) {
  std::string out;
  for (const char c : utf16_to_utf8(name)) {
    if (c == '/' || c == '%' || c == '=') {
      static const char hex[] = "0123456789ABCDEF";
      out += '%';
      out += hex[static_cast<unsigned char>(c) >> 4];
      out += hex[c & 15];
    } else {
      out += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
  }
  return out;
}

// The folder that holds the running executable.
std::string executable_directory() {
  const std::string path = running_executable();
  return path.empty() ? "." : path.substr(0, path.rfind('/'));
}

std::string root_directory(RegistryRoot root) {
  return executable_directory() + "/vornik.registry/" +
         (root == RegistryRoot::classes_root ? "HKEY_CLASSES_ROOT" : "HKEY_CURRENT_USER");
}

// A value's text as the registry holds it: UTF-16 code units, little-endian, then a null.
bool read_value(const std::string& file, std::vector<unsigned char>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.clear();
  for (const char16_t unit : utf8_to_utf16(text) + u'\0') {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  return true;
}

// The directory of a key; empty names between backslashes are passed over.
std::string key_directory(RegistryRoot root, const std::u16string& sub_key) {
  std::string dir = root_directory(root);
  std::u16string name;
  for (std::size_t i = 0; i <= sub_key.size(); ++i) {
    if (i == sub_key.size() || sub_key[i] == u'\\') {
      if (!name.empty()) dir += "/" + component_of(name);
      name.clear();
    } else {
      name.push_back(sub_key[i]);
    }
  }
  return dir;
}

long make_directories(const std::string& dir) {
  for (std::string::size_type slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
    const std::string part = slash == std::string::npos ? dir : dir.substr(0, slash);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return code_of(errno);
    struct stat info {};
    if (::stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return registry_not_found;
    if (slash == std::string::npos) return registry_success;
  }
}

// Open keys by handle; one process opens a handful at most.
std::map<RegistryHandle, std::string>& open_keys() {
  static std::map<RegistryHandle, std::string> keys;
  return keys;
}

// The file of a value under an open key; false for a handle that is not open, which must
// never fall back to a path of its own.
bool value_file(RegistryHandle key, const std::u16string& value_name, std::string& file) {
  const auto found = open_keys().find(key);
  if (found == open_keys().end()) return false;
  file = found->second + "/=" + component_of(value_name);
  return true;
}
}  // namespace

long registry_create_key(RegistryRoot root, const std::u16string& sub_key, RegistryKey& key) {
  key.close();
  const std::string dir = key_directory(root, sub_key);
  if (const long result = make_directories(dir); result != registry_success) return result;
  static RegistryHandle last_key = 0;
  open_keys()[++last_key] = dir;
  key.reset(last_key);
  return registry_success;
}

long registry_set_text(const RegistryKey& key, const std::u16string& value_name,
                       const std::u16string& text) {
  std::string file;
  if (!value_file(key.get(), value_name, file)) return registry_invalid_handle;
  const std::string temporary =
      file.substr(0, file.rfind('/')) + "/.~vrn" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return code_of(errno);
    out << utf16_to_utf8(text);
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return registry_access_denied;
    }
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    const long result = code_of(errno);
    std::remove(temporary.c_str());
    return result;
  }
  return registry_success;
}

long registry_query_size(const RegistryKey& key, const std::u16string& value_name,
                         std::uint32_t& size) {
  std::string file;
  if (!value_file(key.get(), value_name, file)) return registry_invalid_handle;
  std::vector<unsigned char> bytes;
  if (!read_value(file, bytes)) return registry_not_found;
  size = static_cast<std::uint32_t>(bytes.size());
  return registry_success;
}

long registry_query_data(const RegistryKey& key, const std::u16string& value_name,
                         std::vector<unsigned char>& data, std::uint32_t& size) {
  std::string file;
  if (!value_file(key.get(), value_name, file)) return registry_invalid_handle;
  std::vector<unsigned char> bytes;
  if (!read_value(file, bytes)) return registry_not_found;
  constexpr long more_data = 234;  // ERROR_MORE_DATA
  if (bytes.size() > size) return more_data;
  if (data.size() < bytes.size()) data.resize(bytes.size());
  std::copy(bytes.begin(), bytes.end(), data.begin());
  size = static_cast<std::uint32_t>(bytes.size());
  return registry_success;
}

long registry_delete_key(RegistryRoot root, const std::u16string& sub_key) {
  if (sub_key.empty()) return registry_not_found;
  const std::string dir = key_directory(root, sub_key);
  DIR* listing = ::opendir(dir.c_str());
  if (listing == nullptr) return code_of(errno);
  std::vector<std::string> values;
  bool has_sub_keys = false;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir;
    path.append("/").append(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      has_sub_keys = true;
    } else {
      values.push_back(path);  // values, and a temporary file a cut-off run left
    }
  }
  ::closedir(listing);
  if (has_sub_keys) return registry_access_denied;  // as RegDeleteKeyW on a key with sub-keys
  for (const std::string& value : values) std::remove(value.c_str());
  return ::rmdir(dir.c_str()) == 0 ? registry_success : code_of(errno);
}

void registry_close_handle(RegistryHandle handle) { open_keys().erase(handle); }

}  // namespace vornik::platform
