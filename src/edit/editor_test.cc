/*
 * Runs launch_editor against a system double. The double records the hide, editor and show events,
 * and through on_run it notes whether the marker exists while the editor runs. The cases cover a
 * first editor, a second editor when a marker already stands, and a marker that cannot be created.
 */
#include "edit/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "doubles/doubles_test.h"
#include "support/scratch_dir.h"

namespace vornik {
namespace {

using vornik::testing::ScratchDir;
using vornik::testing::system_double;
using vornik::testing::typed;

class EditorTest : public vornik::testing::DoublesTest {
 protected:
  EditorTest() {
    marker_ = dir_.path("status") + "/VRN_EDITOROPEN";
    dir_.make_dir("status");
    // Whether the marker exists while the editor runs.
    system_double().on_run = [this](const std::string&) {
      marker_while_running_ = std::filesystem::exists(marker_);
    };
  }

  Config config(const std::string& options) const {
    return Config(dir_.write("vornik.conf", "VRN_STATUS_DIR = " + typed(dir_.path("status")) +
                                                "\nVRN_EDITOR = notepad.exe\n"
                                                "VRN_EDITORSECOND = C:\\Program Files\\w.exe\n" +
                                                options));
  }

  ScratchDir dir_;
  std::string marker_;
  bool marker_while_running_ = false;
};

TEST_F(EditorTest, FirstEditorRunsWithTheMarkerWhileTheConsoleIsHidden) {
  launch_editor(config("VRN_EDITOR_OPTS = -n -x=1\n"), "C:\\My Docs\\Plan.TXT");
  // Each editor event holds the editor, its options and the path, joined by "|".
  EXPECT_EQ(system_double().events,
            (std::vector<std::string>{"hide", "editor:notepad.exe|-n -x=1|C:\\My Docs\\Plan.TXT",
                                      "show"}));
  EXPECT_TRUE(marker_while_running_);
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(EditorTest, SecondEditorRunsWhileTheMarkerExistsAndLeavesIt) {
  dir_.write("status/VRN_EDITOROPEN", "");
  launch_editor(config(""), "plan.txt");
  // The editor is handed on as written, blanks and all.
  EXPECT_EQ(
      system_double().events,
      (std::vector<std::string>{"hide", "editor:C:\\Program Files\\w.exe||plan.txt", "show"}));
  // The second editor leaves the marker it found in place.
  EXPECT_TRUE(std::filesystem::exists(marker_));
}

TEST_F(EditorTest, AMarkerThatCannotBeCreatedStillStartsTheFirstEditor) {
  // With the status directory removed the marker cannot be created, yet it is absent, so the first
  // editor is still chosen.
  std::filesystem::remove_all(dir_.path("status"));
  launch_editor(config(""), "plan.txt");
  EXPECT_EQ(system_double().events,
            (std::vector<std::string>{"hide", "editor:notepad.exe||plan.txt", "show"}));
  // The marker never existed while the editor ran.
  EXPECT_FALSE(marker_while_running_);
}

}  // namespace
}  // namespace vornik
