#include "lock/directory_checkin.h"

#include <iostream>

#include "app/console.h"
#include "lock/tree_walk.h"
#include "lock/user_file.h"

namespace vornik {

bool checkin_entry(const Config* config, const SiteConfig* sites, std::string path, bool& no_to_all,
                   bool& yes_to_all, const ListingHints& hints) {
  UserFile file(config, sites, std::move(path), hints);
  // A file that is not checked out has no lock file to remove. (Looking again could only
  // find a lock somebody took since, which is not this run's to remove unasked.)
  if (!file.is_checked_out()) return true;
  if (file.owner_name() == config->get_value("VRN_USER") || yes_to_all) {
    return file.checkin(&std::cerr);
  }
  if (no_to_all) return true;

  print_line(std::cout, "File is checked out by '" + file.owner_name() + "', checkin anyway?");
  std::cout << "[Y]es, [N]o, Yes to [A]ll, N[O] to All: " << std::flush;
  bool release = false;
  switch (read_answer()) {
    case 'y':
    case 'Y':
      release = true;
      break;
    case 'a':
    case 'A':
      yes_to_all = true;
      release = true;
      break;
    case 'o':
    case 'O':
      no_to_all = true;
      break;
    default:  // n, N, any other character, and the end of input
      print_line(std::cout, "Skipping...");
  }
  print_line(std::cout, "");
  return !release || file.checkin(&std::cerr);
}

bool checkin_directory(const Config* config, const SiteConfig* sites, std::string directory) {
  bool all_removed = true;
  const bool listed = walk_tree<AnswerFlags>(
      directory, [&](const std::string& path, AnswerFlags& answers, const ListingHints& hints) {
        all_removed =
            checkin_entry(config, sites, path, answers.no_to_all, answers.yes_to_all, hints) &&
            all_removed;
      });
  if (!listed) {
    // Files released before stay released.
    print_line(std::cerr, "An error occurred trying to open the directory structure.");
    exit_with_pause(0);
  }
  return all_removed;
}

}  // namespace vornik
