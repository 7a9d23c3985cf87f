#include "app/file_stage.h"

#include "app/console.h"
#include "config/site_config.h"
#include "lock/user_file.h"

namespace vornik {

namespace {
// True when the command can work on the record's path; otherwise its failure line is said.
bool file_can_be_worked_on(const UserFile& file, const Command* command) {
  switch (file.status()) {
    case RecordStatus::ready:
      return true;
    case RecordStatus::not_found:
      failed_with("User file: File not found.");
      return false;
    case RecordStatus::directory:
      // A directory is what checkin_dir and stat_dir work on.
      if (command != nullptr && command->takes_folder) return true;
      failed_with("User file: The path specified is a directory.");
      return false;
  }
  return false;
}
}  // namespace

std::string site_file_path(const Config& config) {
  return config.settings().config_dir + "\\" + config.settings().config_sites;
}

RunEnd run_file_stage(CommandInput& input, const Command* command) {
  // Both live until the process ends; the commands receive them by reference.
  const SiteConfig sites(site_file_path(*input.config));
  if (!loaded_or_said(sites.status(), "Site config",
                      "Make sure you have edited vornik.conf and sites.conf exists.")) {
    return RunEnd::failed;
  }
  RunContext context;
  UserFile file(context, *input.config, sites, input.words[2],
                command != nullptr ? command->ahead : ReadAhead::locks);
  if (!file_can_be_worked_on(file, command)) return RunEnd::failed;
  if (command == nullptr || command->stage != CommandStage::file) {
    return failed_with("Unknown command.");
  }

  input.sites = &sites;
  input.context = &context;
  input.file = &file;
  return command->run(input);
}

}  // namespace vornik
