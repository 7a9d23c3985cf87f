#include "app/command_table.h"

#include <iostream>

#include "app/checkin_command.h"
#include "app/console.h"
#include "app/directory_checkin.h"
#include "app/file_commands.h"
#include "app/stat_dir_report.h"
#include "app/stat_report.h"
#include "app/version.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "shell/explorer_menu.h"

namespace vornik {

namespace {
bool print_banner(CommandInput& /*input*/) {
  print_line(std::cout, std::string("Vornik ") + version_text);
  print_line(std::cout, "Written by the vornik developers.");
  print_line(std::cout, "https://vornik.example.org/");
  return true;
}

// What a user who asks for help needs at the prompt: every command word, the options of
// stat_dir, and where the guide is.
constexpr const char* help_text =
    "Usage: vornik COMMAND PATH\n"
    "\n"
    "  stat FILE            who holds the file, and where its copies are\n"
    "  checkout FILE        take the file's lock at every copy\n"
    "  edit FILE            check the file out and open it in your editor\n"
    "  checkin FILE         release the file's lock at every copy\n"
    "  get FILE             copy the newest copy over your local file\n"
    "  put FILE             copy your local file over every copy\n"
    "  stat_dir FOLDER [--age] [--mine] [--older-than DAYS] [--json]\n"
    "                       every held file of a folder tree\n"
    "  checkin_dir FOLDER   release every held file of a folder tree\n"
    "  install_shell TYPE, uninstall_shell TYPE, install_shell_dir, uninstall_shell_dir\n"
    "                       add or remove the Explorer menu entries\n"
    "  -v                   the version\n"
    "  help, /?, -h, --help this text\n"
    "\n"
    "vornik reads vornik.conf beside vornik.exe. The guide, vornik-guide.html, comes with it.";

bool print_help(CommandInput& /*input*/) {
  print_line(std::cout, help_text);
  return true;
}

// The Explorer-menu commands print their confirmation once the registry is written; a
// registry failure is said and ends the run at once, without a pause.
void end_on_failure(const MenuFailure& failure) {
  if (!failure) return;
  print_line(std::cerr, *failure);
  exit_program(1, false);
}

bool run_install_shell(CommandInput& input) {
  end_on_failure(install_shell(input.words[2]));  // lower-cased in place, and printed so
  print_line(std::cout, "Shell extensions installed for files of type '" + input.words[2] + "'.");
  return true;
}

bool run_uninstall_shell(CommandInput& input) {
  end_on_failure(uninstall_shell(input.words[2]));
  print_line(std::cout, "Shell extensions uninstalled for files of type '" + input.words[2] + "'.");
  return true;
}

bool run_install_shell_dir(CommandInput& /*input*/) {
  end_on_failure(install_shell_dir());
  print_line(std::cout, "Shell extensions installed for all directories.");
  return true;
}

bool run_uninstall_shell_dir(CommandInput& /*input*/) {
  end_on_failure(uninstall_shell_dir());  // nothing to delete is no failure
  print_line(std::cout, "Shell extensions uninstalled for all directories.");
  return true;
}

bool run_stat(CommandInput& input) {
  print_stat_report(std::cout, input.words[2], *input.file);
  return !input.file->report_unreachable(&std::cerr);
}

bool run_checkin(CommandInput& input) { return checkin_command(*input.config, *input.file); }

bool run_checkout(CommandInput& input) {
  return checkout_command(*input.config, *input.file, input.words[2], false);
}

bool run_edit(CommandInput& input) {
  return checkout_command(*input.config, *input.file, input.words[2], true);
}

bool run_get(CommandInput& input) { return get_command(*input.file); }
bool run_put(CommandInput& input) { return put_command(*input.config, *input.file); }

bool run_checkin_dir(CommandInput& input) {
  return checkin_directory(*input.config, *input.sites, input.words[2]);
}

// stat_dir reads its options after the path. A script that reads its JSON gets no pause when
// a folder could not be listed; a bad option is a mistake at the prompt and pauses.
bool run_stat_dir(CommandInput& input) {
  StatDirOptions options;
  std::string error;
  if (!parse_stat_dir_options(input.words, 3, options, error)) fail(error);
  if (options.json) platform::use_utf8_for_redirected_output();
  const bool listed = print_stat_dir_report(std::cout, std::cerr, *input.config, *input.sites,
                                            input.words[2], options, platform::current_time());
  if (!listed && options.json) exit_program(1, false);
  return listed;
}

constexpr Command commands[] = {
    {"-v", 2, CommandStage::version, false, print_banner},
    {"help", 2, CommandStage::version, false, print_help},
    {"/?", 2, CommandStage::version, false, print_help},
    {"-h", 2, CommandStage::version, false, print_help},
    {"--help", 2, CommandStage::version, false, print_help},
    {"install_shell", 3, CommandStage::explorer_menu, false, run_install_shell},
    {"uninstall_shell", 3, CommandStage::explorer_menu, false, run_uninstall_shell},
    {"install_shell_dir", 2, CommandStage::explorer_menu, false, run_install_shell_dir},
    {"uninstall_shell_dir", 2, CommandStage::explorer_menu, false, run_uninstall_shell_dir},
    {"stat", 3, CommandStage::file, false, run_stat},
    {"checkin", 3, CommandStage::file, false, run_checkin},
    {"checkout", 3, CommandStage::file, false, run_checkout},
    {"edit", 3, CommandStage::file, false, run_edit},
    {"get", 3, CommandStage::file, false, run_get},
    {"put", 3, CommandStage::file, false, run_put},
    {"checkin_dir", 3, CommandStage::file, true, run_checkin_dir},
    {"stat_dir", 3, CommandStage::file, true, run_stat_dir},
};
}  // namespace

const Command* find_command(std::string_view word) {
  for (const Command& command : commands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

bool has_enough_words(const std::vector<std::string>& words) {
  if (words.size() < 2) return false;
  if (words.size() >= 3) return true;
  const Command* command = find_command(words[1]);
  return command != nullptr && command->words_needed <= words.size();
}

}  // namespace vornik
