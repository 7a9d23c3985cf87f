#include "app/directory_checkin.h"

#include <algorithm>

#include "app/failure_text.h"
#include "config/text.h"
#include "lock/folder_prefetch.h"
#include "lock/tree_walk.h"
#include "lock/user_file.h"
#include "office/owner_files.h"
#include "platform/file_system.h"
#include "tasks/ordered_jobs.h"

namespace vornik {

bool checkin_entry(RunContext& context, const Config& config, const SiteConfig& sites,
                   std::string path, AnswerFlags& answers, const ConsoleStreams& console,
                   OrderedJobs<Failures>* removals, PublishedFolders* published) {
  UserFile file(context, config, sites, std::move(path));
  // A folder that cannot be reached is named before the file's question, after the lines of
  // the removals before it.
  const bool reached = file.every_copy_reachable();
  if (!reached) {
    Failures unreached;
    file.report_unreachable(&unreached);
    if (!unreached.empty()) {
      if (removals != nullptr) removals->flush();
      say_failures(console.err, unreached);
    }
  }
  // A file that is not checked out has no lock file to remove. (Looking again could only
  // find a lock somebody took since, which is not this run's to remove unasked.)
  if (!file.is_checked_out()) return reached;
  // Without a question the removal runs beside the walk; with one, only after its answer.
  const auto release = [&] {
    if (removals == nullptr) {
      Failures failures;
      const bool released = file.checkin(&failures);
      say_failures(console.err, failures);
      return released;
    }
    // The folders of copies on a share are flushed by the removal, beside the walk (one round
    // trip each, hundreds at the walk's end otherwise); the others once, at the walk's end.
    std::vector<std::string> copies = file.release_plan();
    std::vector<std::string> far_folders;
    for (const std::string& copy : copies) {
      if (context.group_folders.under_slow(copy)) far_folders.emplace_back(path_folder(copy));
    }
    removals->submit([copies = std::move(copies), far_folders = std::move(far_folders),
                      published](Failures& failures) {
      PublishedFolders own;
      const bool removed = UserFile::remove_locks(copies, &failures, own);
      for (std::string& folder : own.take()) {
        const bool far =
            std::find(far_folders.begin(), far_folders.end(), folder) != far_folders.end();
        if (published == nullptr || far) {
          platform::file_system().flush_folder(folder);
        } else {
          published->add_folder(std::move(folder));
        }
      }
      return removed;
    });
    return true;
  };
  if (file.owner_name() == config.settings().user || answers.yes_to_all) {
    return release() && reached;
  }
  if (answers.no_to_all) return reached;

  if (removals != nullptr) removals->flush();
  print_line(console.out, "File is checked out by '" + file.owner_name() + "', checkin anyway?");
  console.out << "[Y]es, [N]o, Yes to [A]ll, N[O] to All: " << std::flush;
  bool released = false;
  switch (read_answer(console.in)) {
    case 'y':
    case 'Y':
      released = true;
      break;
    case 'a':
    case 'A':
      answers.yes_to_all = true;
      released = true;
      break;
    case 'o':
    case 'O':
      answers.no_to_all = true;
      break;
    default:  // n, N, any other character, and the end of input
      print_line(console.out, "Skipping...");
  }
  print_line(console.out, "");
  return (!released || release()) && reached;
}

RunEnd checkin_directory(RunContext& context, const Config& config, const SiteConfig& sites,
                         std::string directory, const ConsoleStreams& console) {
  bool all_removed = true;
  // Each group folder is asked, and named, once for the whole walk (the run's context).
  FolderPrefetch prefetch(sites, context.group_folders, context.pool());
  // The removals of this user's lock files (and of those released by an answer) run side by
  // side with the walk; their lines come out where they would have, before anything after.
  OrderedJobs<Failures> removals(
      context.pool(), [&console](Failures& failures) { say_failures(console.err, failures); });
  // The folders the removals removed from, each flushed once when the walk is done.
  PublishedFolders published;
  const bool listed = walk_tree<AnswerFlags>(
      context, directory,
      [&](const std::string& path, AnswerFlags& answers) {
        // An owner file is the office program's: never offered, its lock never removed.
        if (is_owner_file_name(path_name(path))) return;
        all_removed =
            checkin_entry(context, config, sites, path, answers, console, &removals, &published) &&
            all_removed;
      },
      [](const std::string&, platform::SystemError) { return false; }, &prefetch);
  all_removed = removals.flush() && all_removed;
  context.flush(published);
  if (!listed) {
    // Files released before stay released. The walk did not reach every file: a failure,
    // which a script must be able to tell from a walk that completed.
    print_line(console.err, "An error occurred trying to open the directory structure.");
    return RunEnd::failed;
  }
  return all_removed ? RunEnd::done : RunEnd::failed;
}

}  // namespace vornik
