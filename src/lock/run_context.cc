#include "lock/run_context.h"

#include "config/text.h"
#include "lock/side_by_side.h"
#include "platform/file_system.h"

namespace vornik {

WalkLevel& RunContext::enter(const std::string& folder) {
  walk.push_back(std::make_unique<WalkLevel>());
  walk.back()->folder = folder;
  return *walk.back();
}

void RunContext::leave() { walk.pop_back(); }

void RunContext::flush(PublishedFolders& published) {
  const std::vector<std::string> folders = published.take();
  // A walk's many folders are flushed side by side on a local disk as well: the disk writes
  // them together instead of one after another.
  const bool many = folders.size() >= 16;
  side_by_side(
      pool(), folders.size(),
      [&](std::size_t i) { return many || group_folders.under_slow(folders[i]); },
      [&](std::size_t i) { platform::file_system().flush_folder(folders[i]); });
}

WalkLevel* RunContext::level_of(const std::string& path) {
  if (walk.empty()) return nullptr;
  const std::string_view folder = path_folder(path);
  for (auto level = walk.rbegin(); level != walk.rend(); ++level) {
    if ((*level)->folder == folder) return level->get();
  }
  return nullptr;
}

}  // namespace vornik
