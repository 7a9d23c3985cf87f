#include "shell/explorer_menu.h"

#include "config/text.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "shell/registry_access.h"

namespace vornik {

namespace {
using platform::RegistryRoot;

constexpr char16_t open_with_command_key[] = u"Applications\\vornik.exe\\shell\\open\\command";
constexpr char16_t file_exts_key[] =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.";
constexpr char16_t directory_command_key[] = u"Directory\\shell\\VRN - Checkin Directory\\command";

struct MenuEntry {
  const char16_t* key;      // after the class key
  const char16_t* caption;  // the entry key's default value
  const char16_t* word;     // the command word it runs
};

// In the order in which they are written and removed.
constexpr MenuEntry file_entries[] = {
    {u"\\shell\\VRN - Checkin", u"VRN - Checkin", u"checkin"},
    {u"\\shell\\VRN - Checkout", u"VRN - Checkout", u"checkout"},
    {u"\\shell\\VRN - Edit", u"VRN - Edit", u"edit"},
    {u"\\shell\\VRN - Get", u"VRN - Get", u"get"},
    {u"\\shell\\VRN - Put", u"VRN - Put", u"put"},
};

// The executable's full path. A path the platform cut short would make entries that can
// never run, so it ends the run like any text that does not fit.
std::u16string executable() {
  std::u16string path;
  if (!platform::executable_path(path)) report_overflow();
  return path;
}

std::u16string wide_type(const std::string& file_type) {
  std::u16string wide;
  if (!platform::text_to_wide(file_type, wide)) report_overflow();
  return wide;
}

// The type's class key (its ProgID): the default value of "." followed by the type.
std::u16string class_key_of(const std::u16string& type) {
  std::u16string extension_key;
  bounded_concat(extension_key, text_capacity, u".", type);
  return read_registry_text(RegistryRoot::classes_root, extension_key, u"");
}

std::u16string joined(const std::u16string& a, const std::u16string& b) {
  std::u16string text;
  bounded_concat(text, text_capacity, a, b);
  return text;
}

std::u16string command_key(const std::u16string& class_key, const MenuEntry& entry) {
  std::u16string key;
  bounded_concat(key, text_capacity, class_key, entry.key, u"\\command");
  return key;
}

void register_open_with(const std::string& file_type) {
  write_registry_text(RegistryRoot::classes_root, open_with_command_key, u"",
                      menu_command_line(executable(), u"edit"));
  write_registry_text(RegistryRoot::current_user, joined(file_exts_key, wide_type(file_type)),
                      u"Application", u"vornik.exe");
}
}  // namespace

std::u16string menu_command_line(const std::u16string& executable, const std::u16string& word) {
  std::u16string quoted;
  bounded_concat(quoted, text_capacity, u"\"", executable, u"\" ");
  std::u16string line;
  bounded_concat(line, text_capacity, quoted, word, u" \"%1\"");
  return line;
}

namespace {
// Runs registry work to its end or to its first failure, whose line it gives.
template <typename Work>
MenuFailure guarded(Work work) {
  try {
    work();
  } catch (const RegistryFailure& failure) {
    return failure.line;
  }
  return std::nullopt;
}
}  // namespace

MenuFailure install_shell(std::string& file_type) {
  file_type = to_lower(file_type);
  return guarded([&] {
    register_open_with(file_type);
    const std::u16string program = executable();
    const std::u16string class_key = class_key_of(wide_type(file_type));
    for (const MenuEntry& entry : file_entries) {
      write_registry_text(RegistryRoot::classes_root, joined(class_key, entry.key), u"",
                          entry.caption);
      write_registry_text(RegistryRoot::classes_root, command_key(class_key, entry), u"",
                          menu_command_line(program, entry.word));
    }
  });
}

MenuFailure uninstall_shell(std::string& file_type) {
  file_type = to_lower(file_type);
  return guarded([&] {
    const std::u16string class_key = class_key_of(wide_type(file_type));
    // A key goes only once it has no sub-keys: the command key first. A key that is already
    // gone is no error.
    for (const MenuEntry& entry : file_entries) {
      platform::registry_delete_key(RegistryRoot::classes_root, command_key(class_key, entry));
      platform::registry_delete_key(RegistryRoot::classes_root, joined(class_key, entry.key));
    }
  });
}

MenuFailure install_shell_dir() {
  return guarded([] {
    write_registry_text(RegistryRoot::classes_root, directory_command_key, u"",
                        menu_command_line(executable(), u"checkin_dir"));
  });
}

MenuFailure uninstall_shell_dir() {
  platform::registry_delete_key(RegistryRoot::classes_root, directory_command_key);
  return std::nullopt;
}

}  // namespace vornik
