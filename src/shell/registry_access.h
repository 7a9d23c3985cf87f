// Joining wide texts within a fixed capacity, and writing and reading registry text values.
// Every failure throws a RegistryFailure with its line; the Explorer-menu operations catch it
// at their edge and hand the line to the caller, which says it and ends the run (code 1, no
// pause). Nothing else is written or read after a failure.
#ifndef VORNIK_SHELL_REGISTRY_ACCESS_H
#define VORNIK_SHELL_REGISTRY_ACCESS_H

#include <cstddef>
#include <string>

#include "platform/registry.h"

namespace vornik {

// The capacity of every key path and value built here, terminator included.
constexpr std::size_t text_capacity = 260;

// What went wrong, as the line to say ("Failed opening registry key.  Error number: 5").
struct RegistryFailure {
  std::string line;
};

// Throws the failure "Attempted buffer overflow detected.".
[[noreturn]] void report_overflow();

// Sets destination to a, b and c joined. Before each copy it checks that the result still
// fits capacity (terminator included); if not, it reports the overflow.
void bounded_concat(std::u16string& destination, std::size_t capacity, const std::u16string& a,
                    const std::u16string& b, const std::u16string& c = std::u16string());

// Creates or opens the key and stores text as its REG_SZ value (an empty name is the key's
// default value).
void write_registry_text(platform::RegistryRoot root, const std::u16string& sub_key,
                         const std::u16string& value_name, const std::u16string& text);

// The value's data as text, up to its first null. Creates the key when it does not exist.
std::u16string read_registry_text(platform::RegistryRoot root, const std::u16string& sub_key,
                                  const std::u16string& value_name);

}  // namespace vornik

#endif  // VORNIK_SHELL_REGISTRY_ACCESS_H
