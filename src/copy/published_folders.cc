/*
 * Collects distinct folder texts under a mutex so parallel workers can note them. take() swaps the
 * list out, so each batch goes out once.
 */
#include "copy/published_folders.h"

#include <algorithm>

#include "config/text.h"

namespace vornik {

void PublishedFolders::add_folder_of(const std::string& path) {
  add_folder(std::string(path_folder(path)));
}

void PublishedFolders::add_folder(std::string folder) {
  const std::lock_guard<std::mutex> lock(mutex);
  // Duplicates are matched by exact text.
  if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
    folders.push_back(std::move(folder));
  }
}

std::vector<std::string> PublishedFolders::take() {
  std::vector<std::string> noted;
  const std::lock_guard<std::mutex> lock(mutex);
  noted.swap(folders);
  return noted;
}

}  // namespace vornik
