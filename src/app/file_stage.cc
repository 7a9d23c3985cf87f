#include "app/file_stage.h"

#include <iostream>

#include "app/console.h"
#include "app/file_commands.h"
#include "app/stat_dir_report.h"
#include "app/stat_report.h"
#include "config/site_config.h"
#include "lock/checkin_command.h"
#include "lock/directory_checkin.h"
#include "lock/user_file.h"

namespace vornik {

namespace {
void check_sites(const SiteConfig& sites) {
  switch (sites.status()) {
    case 0:
      return;
    case 1:
      print_line(std::cerr, "Site config: File not found.");
      print_line(std::cerr, "");
      fail("Make sure you have edited vornik.conf and sites.conf exists.");
    default:
      fail("Site config: An unknown error occurred.");
  }
}

void check_file(const UserFile& file, const std::string& command_word) {
  switch (file.status()) {
    case 0:
      return;
    case 1:
      fail("User file: File not found.");
    case 2:
      // A directory is what checkin_dir and stat_dir work on.
      if (command_word == "checkin_dir" || command_word == "stat_dir") return;
      fail("User file: The path specified is a directory.");
    default:
      fail("User file: An unknown error occurred.");
  }
}
}  // namespace

std::string site_file_path(const Config& config) {
  return config.get_value("VRN_CONFIG_DIR") + "\\" + config.get_value("VRN_CONFIG_SITES");
}

void run_file_stage(const std::vector<std::string>& words, const Config& config) {
  const std::string& command_word = words[1];
  const std::string& path = words[2];

  // Both live until the process ends; the commands receive them by reference.
  const SiteConfig sites(site_file_path(config));
  check_sites(sites);
  UserFile file(&config, &sites, path);
  check_file(file, command_word);

  bool succeeded = true;
  if (command_word == "stat") {
    print_stat_report(std::cout, path, file);
  } else if (command_word == "checkin") {
    succeeded = checkin_command(&config, &file);
  } else if (command_word == "checkout" || command_word == "edit") {
    succeeded = checkout_command(config, file, path, command_word == "edit");
  } else if (command_word == "get") {
    succeeded = get_command(file);
  } else if (command_word == "put") {
    succeeded = put_command(file);
  } else if (command_word == "checkin_dir") {
    succeeded = checkin_directory(&config, &sites, path);
  } else if (command_word == "stat_dir") {
    succeeded = print_stat_dir_report(std::cout, std::cerr, config, sites, path);
  } else {
    fail("Unknown command.");
  }
  // A lock file or copy that could not be written was named as it happened; the run must not
  // end as if all went well.
  if (!succeeded) exit_with_pause(1);
}

}  // namespace vornik
