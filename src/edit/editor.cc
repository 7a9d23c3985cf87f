#include "edit/editor.h"

#include <cstdio>

#include "copy/file_helpers.h"
#include "platform/filesystem.h"
#include "platform/system.h"

namespace vornik {

std::string editor_marker_path(const Config& config) {
  return config.get_value("VRN_STATUS_DIR") + "\\VRN_EDITOROPEN";
}

std::string editor_command(const std::string& editor, const std::string& options,
                           const std::string& path) {
  return editor + " " + options + " \"" + path + "\"";
}

void launch_editor(const Config& config, const std::string& path) {
  const std::string marker = editor_marker_path(config);
  const bool first_editor = !file_exists(marker);
  const std::string command = first_editor
                                  ? editor_command(config.get_value("VRN_EDITOR"),
                                                   config.get_value("VRN_EDITOR_OPTS"), path)
                                  : editor_command(config.get_value("VRN_EDITORSECOND"),
                                                   config.get_value("VRN_EDITORSECOND_OPTS"), path);

  // A marker that cannot be created is no reason not to edit.
  if (first_editor) {
    if (std::FILE* created = platform::open_file(marker, "w")) std::fclose(created);
  }
  platform::hide_console_window();
  platform::run_command(command);
  platform::show_console_window();
  if (first_editor) platform::remove_file(marker);
}

}  // namespace vornik
