#include "lock/group_folders.h"

#include "config/text.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

std::string folder_to_ask(const std::string& folder) {
  const bool bare_drive =
      folder.size() == 2 && folder[1] == ':' &&
      ((folder[0] >= 'a' && folder[0] <= 'z') || (folder[0] >= 'A' && folder[0] <= 'Z'));
  return bare_drive ? folder + "\\" : folder;
}

GroupFolders::Folder& GroupFolders::folder_of(const std::string& folder) {
  const auto found = folders.find(folder);
  if (found != folders.end()) return found->second;
  Folder& added = folders[folder];
  added.reachable = platform::file_system().stat(folder_to_ask(folder)).found;
  return added;
}

bool GroupFolders::reachable(const std::string& folder) { return folder_of(folder).reachable; }

bool GroupFolders::reachable_from(const std::string& lower_path, const std::string& folder) {
  if (folder.empty()) return true;
  const std::string lower_folder = to_lower(folder);
  if (lower_path.size() > lower_folder.size() &&
      lower_path.compare(0, lower_folder.size(), lower_folder) == 0 &&
      lower_path[lower_folder.size()] == '\\') {
    return true;
  }
  return reachable(folder);
}

void GroupFolders::report(const std::string& folder, Failures* failures) {
  Folder& known = folder_of(folder);
  if (!known.reachable && !known.listed) {
    known.listed = true;
    not_reached.push_back(folder);
  }
  if (known.reported || failures == nullptr) return;
  known.reported = true;
  failures->push_back({Failure::Kind::unreachable, folder, {}, {}, {}});
}

}  // namespace vornik
