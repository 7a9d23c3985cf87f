#include "lock/run_context.h"

#include "config/text.h"

namespace vornik {

WalkLevel& RunContext::enter(const std::string& folder) {
  walk.push_back(std::make_unique<WalkLevel>());
  walk.back()->folder = folder;
  return *walk.back();
}

void RunContext::leave() { walk.pop_back(); }

WalkLevel* RunContext::level_of(const std::string& path) {
  if (walk.empty()) return nullptr;
  const std::string_view folder = path_folder(path);
  for (auto level = walk.rbegin(); level != walk.rend(); ++level) {
    if ((*level)->folder == folder) return level->get();
  }
  return nullptr;
}

}  // namespace vornik
