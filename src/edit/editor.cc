/*
 * Picks the first or the second configured editor by whether the status directory's marker exists.
 * The marker is held while the first editor runs, and the console is hidden around the run.
 */
#include "edit/editor.h"

#include "copy/file_helpers.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"
#include "platform/system.h"

namespace vornik {

std::string editor_marker_path(const Config& config) {
  return config.settings().status_dir + "\\VRN_EDITOROPEN";
}

void launch_editor(const Config& config, const std::string& path) {
  const std::string marker = editor_marker_path(config);
  const bool first_editor = !file_exists(marker);
  const Settings& settings = config.settings();
  const std::string& editor = first_editor ? settings.editor : settings.second_editor;
  const std::string& options =
      first_editor ? settings.editor_options : settings.second_editor_options;

  // A marker that cannot be created is no reason not to edit.
  bool taken = false;
  // taken is ignored: a marker that stands already or cannot be created does not stop the editor.
  if (first_editor) platform::create_new(marker, taken);  // created empty, closed at once
  platform::hide_console_window();
  platform::run_editor(editor, options, path);
  platform::show_console_window();
  // Only a first editor removes the marker, so a second editor leaves the marker of the first one
  // still running.
  if (first_editor) platform::file_system().remove(marker);
}

}  // namespace vornik
