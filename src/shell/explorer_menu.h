// The Explorer context-menu entries: five commands on files of one type, and the checkin of
// a whole directory on every directory. Each entry runs this program's own executable.
#ifndef VORNIK_SHELL_EXPLORER_MENU_H
#define VORNIK_SHELL_EXPLORER_MENU_H

#include <optional>
#include <string>

namespace vornik {

// Each operation that writes or reads the registry gives the line of the failure that
// stopped it (a registry call that failed, or a text that does not fit), or nothing when all
// went well. Nothing is written after a failure.
using MenuFailure = std::optional<std::string>;

// The command value of an entry: the executable in quotes, the command word, and "%1" in
// quotes, which Explorer replaces by the clicked path. Throws a RegistryFailure when it does
// not fit.
std::u16string menu_command_line(const std::u16string& executable, const std::u16string& word);

// Lower-cases the type in place, registers this program as an open-with application whose
// open command is edit, and adds the five entries to the type's class key.
MenuFailure install_shell(std::string& file_type);
// Lower-cases the type in place and deletes the five entries of the type's class key.
MenuFailure uninstall_shell(std::string& file_type);
MenuFailure install_shell_dir();
// Deletes the directory entry's command key; a key that is not there is no failure.
MenuFailure uninstall_shell_dir();

}  // namespace vornik

#endif  // VORNIK_SHELL_EXPLORER_MENU_H
