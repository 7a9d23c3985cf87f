#include "app/directory_checkin.h"

#include "lock/owner_files.h"
#include "lock/tree_walk.h"
#include "lock/user_file.h"

namespace vornik {

bool checkin_entry(const Config& config, const SiteConfig& sites, std::string path,
                   AnswerFlags& answers, const ListingHints& hints, const ConsoleStreams& console) {
  UserFile file(config, sites, std::move(path), hints);
  // A folder that cannot be reached is named before the file's question.
  const bool reached = !file.report_unreachable(&console.err);
  // A file that is not checked out has no lock file to remove. (Looking again could only
  // find a lock somebody took since, which is not this run's to remove unasked.)
  if (!file.is_checked_out()) return reached;
  if (file.owner_name() == config.settings().user || answers.yes_to_all) {
    return file.checkin(&console.err) && reached;
  }
  if (answers.no_to_all) return reached;

  print_line(console.out, "File is checked out by '" + file.owner_name() + "', checkin anyway?");
  console.out << "[Y]es, [N]o, Yes to [A]ll, N[O] to All: " << std::flush;
  bool release = false;
  switch (read_answer(console.in)) {
    case 'y':
    case 'Y':
      release = true;
      break;
    case 'a':
    case 'A':
      answers.yes_to_all = true;
      release = true;
      break;
    case 'o':
    case 'O':
      answers.no_to_all = true;
      break;
    default:  // n, N, any other character, and the end of input
      print_line(console.out, "Skipping...");
  }
  print_line(console.out, "");
  return (!release || file.checkin(&console.err)) && reached;
}

RunEnd checkin_directory(const Config& config, const SiteConfig& sites, std::string directory,
                         const ConsoleStreams& console) {
  bool all_removed = true;
  GroupFolders group_folders;  // each asked, and named, once for the whole walk
  const bool listed = walk_tree<AnswerFlags>(
      directory, [&](const std::string& path, AnswerFlags& answers, const ListingHints& listing) {
        // An owner file is the office program's: never offered, its lock never removed.
        if (is_owner_file_name(std::string_view(path).substr(path.rfind('\\') + 1))) return;
        ListingHints hints = listing;
        hints.group_folders = &group_folders;
        all_removed = checkin_entry(config, sites, path, answers, hints, console) && all_removed;
      });
  if (!listed) {
    // Files released before stay released. The walk did not reach every file: a failure,
    // which a script must be able to tell from a walk that completed.
    print_line(console.err, "An error occurred trying to open the directory structure.");
    return RunEnd::failed;
  }
  return all_removed ? RunEnd::done : RunEnd::failed;
}

}  // namespace vornik
