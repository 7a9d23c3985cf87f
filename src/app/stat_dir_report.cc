#include "app/stat_dir_report.h"

#include "app/console.h"
#include "copy/file_helpers.h"
#include "lock/tree_walk.h"
#include "lock/user_file.h"

namespace vornik {

namespace {
struct Tally {
  std::size_t visited = 0;
  std::size_t held = 0;
  std::size_t held_by_user = 0;
};

struct NoLevelState {};

// The line of a held file: its path, the holder, the e-mail when there is one, and how many
// of its copies are marked when not all are.
std::string held_line(const std::string& path, const UserFile& file) {
  std::string line = path + ": " + file.owner_name();
  if (!file.owner_email().empty()) line += " <" + file.owner_email() + ">";
  const std::size_t locked = file.locked_copies();
  const std::size_t copies = file.copies().size();
  if (locked < copies) {
    line += " [locked at " + std::to_string(locked) + " of " + std::to_string(copies) + " copies]";
  }
  return line;
}
}  // namespace

bool print_stat_dir_report(std::ostream& out, std::ostream& errors, const Config& config,
                           const SiteConfig& sites, const std::string& path) {
  const std::string user = config.get_value("VRN_USER");
  Tally tally;
  const auto visit = [&](const std::string& file_path, NoLevelState&, const ListingHints& hints) {
    const UserFile file(config, sites, file_path, hints);
    ++tally.visited;
    if (file.status() != RecordStatus::ready || !file.is_checked_out()) return;
    ++tally.held;
    if (file.owner_name() == user) ++tally.held_by_user;
    print_line(out, held_line(file_path, file));
  };
  bool all_listed = true;
  const auto unlistable = [&](const std::string& folder) {
    print_line(errors, "Could not list folder '" + folder + "'.");
    all_listed = false;
    return true;  // the rest of the tree is still listed
  };

  if (is_directory(path)) {
    walk_tree<NoLevelState>(path, visit, unlistable);
  } else {
    NoLevelState level;
    visit(path, level, ListingHints());
  }

  if (tally.held > 0) print_line(out, "");
  std::string summary =
      std::to_string(tally.held) + " of " + std::to_string(tally.visited) + " files checked out";
  if (tally.held_by_user > 0) summary += ", " + std::to_string(tally.held_by_user) + " by you";
  print_line(out, summary + ".");
  return all_listed;
}

}  // namespace vornik
