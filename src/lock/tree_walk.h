// The walk over a directory tree that checkin_dir (and the listing of held files) makes:
// every entry in the order the file system lists it, depth first.
#ifndef VORNIK_LOCK_TREE_WALK_H
#define VORNIK_LOCK_TREE_WALK_H

#include <algorithm>
#include <string>
#include <vector>

#include "copy/file_helpers.h"
#include "lock/folder_prefetch.h"
#include "lock/lock_file.h"
#include "lock/lock_listings.h"
#include "lock/run_context.h"
#include "lock/user_file.h"
#include "office/owner_files.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

// Walks the tree under directory. Each directory level gets a fresh Level (default made) that
// lives while its entries are handled; on_file(path, level) is called for every file of that
// level in listing order, while the run's context holds what the listing said of the folder
// (RunContext::level_of), and a subdirectory is walked where it stands in the listing. Lock files
// are never offered, and a directory of that name is not entered. A directory that is already being
// walked higher up the same branch (reached again through a link) is not entered again. A directory
// that cannot be listed is handed to on_unlistable(path, error), with the system's error, which
// says whether the walk goes on.
// Returns false when it did not.
template <typename Level, typename OnFile, typename OnUnlistable>
bool walk_tree(RunContext& context, const std::string& directory, OnFile& on_file,
               OnUnlistable& on_unlistable, std::vector<platform::FileId>& branch,
               FolderPrefetch* prefetch) {
  using Kind = platform::EntryKind;
  // The whole listing first, so that each file's record knows which lock files (and owner
  // files) stand beside it. The path is not normalised: one that ends in a backslash gets a second
  // one.
  std::vector<std::pair<std::string, Kind>> entries;
  SideFiles side_files;
  {
    platform::FolderListing search(platform::widen_path(directory + "\\*"));
    if (!search.is_open()) return on_unlistable(directory, search.error());
    std::u16string name;
    Kind kind = Kind::unknown;
    while (search.next(name, kind)) {
      if (name == u"." || name == u"..") continue;
      std::string narrow = platform::narrow_name(name);
      if (is_lock_file_name(narrow)) {
        side_files.locks.push_back(std::move(narrow));
        continue;  // never offered, never entered
      }
      // An owner file is still a file of the tree; its name is kept for who has what open.
      if (is_owner_file_name(narrow)) side_files.owners.push_back(narrow);
      entries.emplace_back(std::move(narrow), kind);
    }
  }
  // The files of this folder have their copies in the same folders: each of those is listed
  // once, at the first file that asks, and this folder's own listing is at hand already.
  // The folders below, in the order they will be walked: their mirrors are listed ahead.
  if (prefetch != nullptr) {
    std::vector<std::string> below;
    for (const auto& [name, kind] : entries) {
      if (kind == Kind::directory)
        below.push_back(std::string(directory).append("\\").append(name));
    }
    if (!below.empty()) prefetch->expect(below);
  }
  // What the listing said stays in the run's context while the walk is in this folder.
  struct InFolder {
    RunContext& context;
    ~InFolder() { context.leave(); }
  } in_folder{context};
  WalkLevel& walk_level = context.enter(directory);
  walk_level.listings.use_prefetch(prefetch);
  walk_level.listings.add_listing(directory, std::move(side_files));
  for (const auto& [name, kind] : entries) {
    if (kind == Kind::file) walk_level.plain_files.insert(name);
  }

  Level level{};
  for (const auto& [name, kind] : entries) {
    std::string path = directory;
    path.append("\\").append(name);
    // What the listing says of a plain file or directory is what a status call would say.
    const bool directory_entry =
        kind == Kind::unknown ? is_directory(path) : kind == Kind::directory;
    if (!directory_entry) {
      on_file(path, level);
      continue;
    }
    platform::FileId id;
    const bool known = platform::file_system().identify(path, id);
    if (known) {
      if (std::find(branch.begin(), branch.end(), id) != branch.end()) continue;
      branch.push_back(id);
    }
    const bool went_on = walk_tree<Level>(context, path, on_file, on_unlistable, branch, prefetch);
    if (known) branch.pop_back();
    if (!went_on) return false;
  }
  return true;
}

// With a prefetch, the mirror folders of the folders below are listed ahead of the walk (the
// top folder's, the walk lists itself at its first file).
template <typename Level, typename OnFile, typename OnUnlistable>
bool walk_tree(RunContext& context, const std::string& directory, OnFile on_file,
               OnUnlistable on_unlistable, FolderPrefetch* prefetch = nullptr) {
  std::vector<platform::FileId> branch;
  platform::FileId id;
  if (platform::file_system().identify(directory, id)) branch.push_back(id);
  return walk_tree<Level>(context, directory, on_file, on_unlistable, branch, prefetch);
}

// The walk that stops at the first directory that cannot be listed.
template <typename Level, typename OnFile>
bool walk_tree(RunContext& context, const std::string& directory, OnFile on_file) {
  return walk_tree<Level>(context, directory, on_file,
                          [](const std::string&, platform::SystemError) { return false; });
}

}  // namespace vornik

#endif  // VORNIK_LOCK_TREE_WALK_H
