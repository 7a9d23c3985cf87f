/*
 * Maps each command word to the routine that runs it through one fixed table, whose entries give
 * the words needed, the driver stage, whether a folder is the target, what the file record reads
 * ahead, and the routine. The driver finds an entry with find_command and checks the word count
 * with has_enough_words. Each routine gets a CommandInput in which that stage has filled only some
 * of the pointers. The file-stage routines dereference file, config, sites or context, so they may
 * run only after the file stage has set them. Each routine turns its outcome into a RunEnd, using
 * failed_at_once where the run must end without a pause.
 */
#include "app/command_table.h"

#include <iostream>

#include "app/checkin_command.h"
#include "app/console.h"
#include "app/directory_checkin.h"
#include "app/failure_text.h"
#include "app/file_commands.h"
#include "app/stat_dir_report.h"
#include "app/stat_report.h"
#include "app/version.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "shell/explorer_menu.h"

namespace vornik {

namespace {
// Where the guide is: it comes in the release zip, beside the program.
constexpr const char* guide_sentence = "The guide, vornik-guide.html, comes with it.";

// Uses nothing from input, because the version stage fills nothing in.
RunEnd print_banner(CommandInput& /*input*/) {
  print_line(std::cout, std::string("Vornik ") + version_text);
  print_line(std::cout, "Written by the vornik developers.");
  print_line(std::cout, guide_sentence);
  return RunEnd::done;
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
    "  stat_dir FOLDER [--age] [--mine] [--older-than DAYS] [--open] [--json]\n"
    "                       every held file of a folder tree\n"
    "  checkin_dir FOLDER   release every held file of a folder tree\n"
    "  install_shell TYPE, uninstall_shell TYPE, install_shell_dir, uninstall_shell_dir\n"
    "                       add or remove the Explorer menu entries\n"
    "  -v                   the version\n"
    "  help, /?, -h, --help this text\n"
    "\n"
    "vornik reads vornik.conf beside vornik.exe. ";

// help_text ends with a space, so the guide sentence follows on the same line.
RunEnd print_help(CommandInput& /*input*/) {
  print_line(std::cout, std::string(help_text) + guide_sentence);
  return RunEnd::done;
}

// The Explorer-menu commands print their confirmation once the registry is written; a
// registry failure is said instead and ends the run at once, without a pause.
RunEnd confirmed(const MenuFailure& failure, const std::string& confirmation) {
  // A set failure is printed as it stands, and the confirmation is not printed.
  if (failure) {
    print_line(std::cerr, *failure);
    return RunEnd::failed_at_once;
  }
  print_line(std::cout, confirmation);
  return RunEnd::done;
}

RunEnd run_install_shell(CommandInput& input) {
  // The confirmation reads words[2] only after install_shell has run, so it shows the type as the
  // call left it.
  const MenuFailure failure = install_shell(input.words[2]);  // lower-cased in place
  return confirmed(failure,
                   "Shell extensions installed for files of type '" + input.words[2] + "'.");
}

RunEnd run_uninstall_shell(CommandInput& input) {
  const MenuFailure failure = uninstall_shell(input.words[2]);
  return confirmed(failure,
                   "Shell extensions uninstalled for files of type '" + input.words[2] + "'.");
}

RunEnd run_install_shell_dir(CommandInput& /*input*/) {
  return confirmed(install_shell_dir(), "Shell extensions installed for all directories.");
}

RunEnd run_uninstall_shell_dir(CommandInput& /*input*/) {
  // Nothing to delete is no failure.
  return confirmed(uninstall_shell_dir(), "Shell extensions uninstalled for all directories.");
}

// The report is printed even when a folder was unreachable; only the RunEnd, failed, tells the two
// cases apart.
RunEnd run_stat(CommandInput& input) {
  print_stat_report(std::cout, input.words[2], *input.file);
  Failures unreached;
  const bool unreachable = input.file->report_unreachable(&unreached);
  say_failures(std::cerr, unreached);
  return unreachable ? RunEnd::failed : RunEnd::done;
}

// No console is passed, so checkin_command falls back to its default, the standard streams.
RunEnd run_checkin(CommandInput& input) { return checkin_command(*input.config, *input.file); }

// checkout and edit share checkout_command and differ only in the AfterCheckout value.
RunEnd run_checkout(CommandInput& input) {
  return checkout_command(*input.config, *input.file, input.words[2], AfterCheckout::nothing);
}

RunEnd run_edit(CommandInput& input) {
  return checkout_command(*input.config, *input.file, input.words[2], AfterCheckout::edit);
}

RunEnd run_get(CommandInput& input) { return get_command(*input.file, input.words[2]); }
RunEnd run_put(CommandInput& input) {
  return put_command(*input.config, *input.file, input.words[2]);
}

// Needs context and sites, which only the file stage sets.
RunEnd run_checkin_dir(CommandInput& input) {
  return checkin_directory(*input.context, *input.config, *input.sites, input.words[2]);
}

// stat_dir reads its options after the path. A script that reads its JSON gets no pause when
// a folder could not be listed; a bad option is a mistake at the prompt and pauses.
RunEnd run_stat_dir(CommandInput& input) {
  StatDirOptions options;
  std::string error;
  // For example, in "vornik stat_dir D:\Work --age", parsing starts at words[3], "--age".
  constexpr std::size_t words_before_options = 3;  // the program, stat_dir and the folder
  if (!parse_stat_dir_options(input.words, words_before_options, options, error)) {
    print_line(std::cerr, error);
    return RunEnd::failed;
  }
  // Switched before the report is written, so all of the JSON goes out under that setting.
  if (options.json) platform::use_utf8_for_redirected_output();
  const bool listed =
      print_stat_dir_report(*input.context, std::cout, std::cerr, *input.config, *input.sites,
                            input.words[2], options, platform::current_time());
  if (listed) return RunEnd::done;
  return options.json ? RunEnd::failed_at_once : RunEnd::failed;
}

// Only the entries with words_needed 2 can run with two words. Only checkin_dir and stat_dir take
// a folder. Only checkin reads statuses ahead. The five help and version words share two routines.
constexpr Command commands[] = {
    {"-v", 2, CommandStage::version, false, ReadAhead::locks, print_banner},
    {"help", 2, CommandStage::version, false, ReadAhead::locks, print_help},
    {"/?", 2, CommandStage::version, false, ReadAhead::locks, print_help},
    {"-h", 2, CommandStage::version, false, ReadAhead::locks, print_help},
    {"--help", 2, CommandStage::version, false, ReadAhead::locks, print_help},
    {"install_shell", 3, CommandStage::explorer_menu, false, ReadAhead::locks, run_install_shell},
    {"uninstall_shell", 3, CommandStage::explorer_menu, false, ReadAhead::locks,
     run_uninstall_shell},
    {"install_shell_dir", 2, CommandStage::explorer_menu, false, ReadAhead::locks,
     run_install_shell_dir},
    {"uninstall_shell_dir", 2, CommandStage::explorer_menu, false, ReadAhead::locks,
     run_uninstall_shell_dir},
    {"stat", 3, CommandStage::file, false, ReadAhead::owners, run_stat},
    {"checkin", 3, CommandStage::file, false, ReadAhead::statuses, run_checkin},
    {"checkout", 3, CommandStage::file, false, ReadAhead::owners, run_checkout},
    {"edit", 3, CommandStage::file, false, ReadAhead::owners, run_edit},
    {"get", 3, CommandStage::file, false, ReadAhead::locks, run_get},
    {"put", 3, CommandStage::file, false, ReadAhead::owners, run_put},
    {"checkin_dir", 3, CommandStage::file, true, ReadAhead::locks, run_checkin_dir},
    {"stat_dir", 3, CommandStage::file, true, ReadAhead::locks, run_stat_dir},
};
}  // namespace

// Scans the table in order with an exact comparison, so the first matching entry wins. No entry
// has an empty word, so an empty word gives nullptr.
const Command* find_command(std::string_view word) {
  for (const Command& command : commands) {
    if (command.word == word) return &command;
  }
  return nullptr;
}

// With {"vornik","-v"}, -v needs 2 words and 2 are given, so it passes. {"vornik","stat"} fails,
// because stat needs 3. {"vornik","foo"} fails, because foo is not found. Three or more words pass
// even with an unknown command word.
bool has_enough_words(const std::vector<std::string>& words) {
  if (words.size() < 2) return false;
  if (words.size() >= 3) return true;
  const Command* command = find_command(words[1]);
  return command != nullptr && command->words_needed <= words.size();
}

}  // namespace vornik
