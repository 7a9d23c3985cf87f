#include "app/file_stage.h"

#include "app/console.h"
#include "config/site_config.h"
#include "lock/user_file.h"

namespace vornik {

namespace {
void check_file(const UserFile& file, const Command* command) {
  switch (file.status()) {
    case RecordStatus::ready:
      return;
    case RecordStatus::not_found:
      fail("User file: File not found.");
    case RecordStatus::directory:
      // A directory is what checkin_dir and stat_dir work on.
      if (command != nullptr && command->takes_folder) return;
      fail("User file: The path specified is a directory.");
  }
}
}  // namespace

std::string site_file_path(const Config& config) {
  return config.settings().config_dir + "\\" + config.settings().config_sites;
}

RunEnd run_file_stage(CommandInput& input, const Command* command) {
  // Both live until the process ends; the commands receive them by reference.
  const SiteConfig sites(site_file_path(*input.config));
  require_loaded(sites.status(), "Site config",
                 "Make sure you have edited vornik.conf and sites.conf exists.");
  RunContext context;
  UserFile file(context, *input.config, sites, input.words[2]);
  check_file(file, command);
  if (command == nullptr || command->stage != CommandStage::file) fail("Unknown command.");

  input.sites = &sites;
  input.context = &context;
  input.file = &file;
  return command->run(input);
}

}  // namespace vornik
