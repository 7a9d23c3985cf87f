// Opens a file in the configured editor and waits until the editor command ends.
#ifndef VORNIK_EDIT_EDITOR_H
#define VORNIK_EDIT_EDITOR_H

#include <string>

#include "config/config.h"

namespace vornik {

// The editor-open marker: VRN_STATUS_DIR, a backslash and VRN_EDITOROPEN. It exists while a
// first editor started by vornik runs.
std::string editor_marker_path(const Config& config);

// Runs the first editor (VRN_EDITOR with VRN_EDITOR_OPTS) when no marker exists, creating
// the marker for as long as it runs; otherwise the second editor (VRN_EDITORSECOND with
// VRN_EDITORSECOND_OPTS), leaving the marker alone. The console window is hidden meanwhile.
// The command processor reads the editor and its options as written; the path reaches the
// editor as one argument, exactly as given, whatever characters it holds.
void launch_editor(const Config& config, const std::string& path);

}  // namespace vornik

#endif  // VORNIK_EDIT_EDITOR_H
