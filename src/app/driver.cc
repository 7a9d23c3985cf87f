#include "app/driver.h"

#include "app/command_table.h"
#include "app/console.h"
#include "app/file_stage.h"
#include "config/config.h"
#include "copy/file_helpers.h"
#include "platform/system.h"

namespace vornik {

std::string config_path_for(const std::string& program_path, const std::string& program_folder) {
  constexpr const char* name = "vornik.conf";
  const std::string::size_type backslash = program_path.rfind('\\');
  if (backslash != std::string::npos) return program_path.substr(0, backslash + 1) + name;
  if (!program_folder.empty() && file_exists(program_folder + name)) return program_folder + name;
  return name;
}

int run_driver(std::vector<std::string> words) {
  if (!has_enough_words(words)) return finish_run(failed_with("Not enough arguments."));

  // An unknown word goes on to the file stage, which names it once the file is checked.
  const Command* command = find_command(words[1]);
  CommandInput input{words};
  if (command != nullptr && command->stage == CommandStage::version) {
    return finish_run(command->run(input));
  }

  // Lives until the process ends; the later stages receive it by reference.
  const Config config(config_path_for(words[0], platform::program_folder()));
  if (!loaded_or_said(config.status(), "Config",
                      "Make sure vornik.conf exists in the same directory as the binary.")) {
    return finish_run(RunEnd::failed);
  }
  input.config = &config;

  if (command != nullptr && command->stage == CommandStage::explorer_menu) {
    return finish_run(command->run(input));
  }
  // A lock file or copy that could not be written was named as it happened; the run must not
  // end as if all went well.
  return finish_run(run_file_stage(input, command));
}

}  // namespace vornik
