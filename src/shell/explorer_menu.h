// The Explorer context-menu entries: five commands on files of one type, and the checkin of
// a whole directory on every directory. Each entry runs this program's own executable.
#ifndef VORNIK_SHELL_EXPLORER_MENU_H
#define VORNIK_SHELL_EXPLORER_MENU_H

#include <string>

namespace vornik {

// The command value of an entry: the executable in quotes, the command word, and "%1" in
// quotes, which Explorer replaces by the clicked path.
std::u16string menu_command_line(const std::u16string& executable, const std::u16string& word);

// Lower-cases the type in place, registers this program as an open-with application whose
// open command is edit, and adds the five entries to the type's class key.
void install_shell(std::string& file_type);
// Lower-cases the type in place and deletes the five entries of the type's class key.
void uninstall_shell(std::string& file_type);
void install_shell_dir();
// Deletes the directory entry's command key; gives the registry's result code.
long uninstall_shell_dir();

}  // namespace vornik

#endif  // VORNIK_SHELL_EXPLORER_MENU_H
