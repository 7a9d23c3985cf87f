#include "app/driver.h"

#include <iostream>

#include "app/command_table.h"
#include "app/console.h"
#include "app/file_stage.h"
#include "config/config.h"
#include "shell/explorer_menu.h"

namespace vornik {

namespace {
constexpr char version_text[] = "1.1";

void print_banner() {
  print_line(std::cout, std::string("Vornik ") + version_text);
  print_line(std::cout, "Written by the vornik developers.");
  print_line(std::cout, "https://vornik.example.org/");
}

void check_config(const Config& config) {
  switch (config.status()) {
    case 0:
      return;
    case 1:
      print_line(std::cerr, "Config: File not found.");
      print_line(std::cerr, "");
      fail("Make sure vornik.conf exists in the same directory as the binary.");
    default:
      fail("Config: An unknown error occurred.");
  }
}

// The four Explorer-menu commands; false for every other word. A registry failure inside
// one ends the process before its confirmation.
bool run_explorer_menu_command(std::vector<std::string>& words) {
  const std::string& word = words[1];
  if (word == "install_shell") {
    install_shell(words[2]);  // lower-cased in place, and printed so
    print_line(std::cout, "Shell extensions installed for files of type '" + words[2] + "'.");
  } else if (word == "uninstall_shell") {
    uninstall_shell(words[2]);
    print_line(std::cout, "Shell extensions uninstalled for files of type '" + words[2] + "'.");
  } else if (word == "install_shell_dir") {
    install_shell_dir();
    print_line(std::cout, "Shell extensions installed for all directories.");
  } else if (word == "uninstall_shell_dir") {
    uninstall_shell_dir();  // nothing to delete is no failure
    print_line(std::cout, "Shell extensions uninstalled for all directories.");
  } else {
    return false;
  }
  return true;
}
}  // namespace

std::string config_path_for(const std::string& program_path) {
  const std::string::size_type backslash = program_path.rfind('\\');
  const std::string directory =
      backslash == std::string::npos ? std::string() : program_path.substr(0, backslash + 1);
  return directory + "vornik.conf";
}

int run_driver(std::vector<std::string> words) {
  if (!has_enough_words(words)) fail("Not enough arguments.");

  if (words[1] == "-v") {
    print_banner();
    exit_program(0, false);
  }

  // Lives until the process ends; the later stages receive it by reference.
  const Config config(config_path_for(words[0]));
  check_config(config);

  if (run_explorer_menu_command(words)) exit_program(0, false);
  run_file_stage(words, config);
  return 0;
}

}  // namespace vornik
