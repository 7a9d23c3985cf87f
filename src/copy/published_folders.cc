#include "copy/published_folders.h"

#include <algorithm>

#include "config/text.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

void PublishedFolders::add_folder_of(const std::string& path) {
  std::string folder(path_folder(path));
  const std::lock_guard<std::mutex> lock(mutex);
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
    folders.push_back(std::move(folder));
  }
}

bool PublishedFolders::flush() {
  std::vector<std::string> noted;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    noted.swap(folders);
  }
  bool all_flushed = true;
  for (const std::string& folder : noted) {
    all_flushed = platform::file_system().flush_folder(folder) && all_flushed;
  }
  return all_flushed;
}

}  // namespace vornik
