#include "edit/editor.h"

#include "copy/file_helpers.h"
#include "platform/filesystem.h"
#include "platform/system.h"

namespace vornik {

std::string editor_marker_path(const Config& config) {
  return config.get_value("VRN_STATUS_DIR") + "\\VRN_EDITOROPEN";
}

void launch_editor(const Config& config, const std::string& path) {
  const std::string marker = editor_marker_path(config);
  const bool first_editor = !file_exists(marker);
  const std::string editor = config.get_value(first_editor ? "VRN_EDITOR" : "VRN_EDITORSECOND");
  const std::string options =
      config.get_value(first_editor ? "VRN_EDITOR_OPTS" : "VRN_EDITORSECOND_OPTS");

  // A marker that cannot be created is no reason not to edit.
  if (first_editor) platform::open_file(marker, "w");  // created empty, closed at once
  platform::hide_console_window();
  platform::run_editor(editor, options, path);
  platform::show_console_window();
  if (first_editor) platform::remove_file(marker);
}

}  // namespace vornik
