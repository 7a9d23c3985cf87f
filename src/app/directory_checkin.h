// checkin_dir: releases every held file of a directory tree, asking per file when somebody
// else holds it.
#ifndef VORNIK_APP_DIRECTORY_CHECKIN_H
#define VORNIK_APP_DIRECTORY_CHECKIN_H

#include <string>

#include "app/console.h"
#include "config/config.h"
#include "config/site_config.h"
#include "lock/user_file.h"
#include "tasks/ordered_jobs.h"

namespace vornik {

// The answers for all that one directory level has been given.
struct AnswerFlags {
  bool no_to_all = false;
  bool yes_to_all = false;
};

// Decides about one file and releases it or not: this user's files silently, other holders'
// after the question on the console (or as an answer for all says). False when a lock file
// could not be removed, or a group folder of the file's copies could not be reached (each
// named on the console's error stream, a folder once a run: the context's). Where the run's
// walk has listed the file's folder, the record takes what the listing said. With `removals`,
// the lock files go on that queue instead of being removed before it returns (it is flushed
// before anything the file says or asks), a failure to remove one shows in the queue's
// outcome, and the folders removed from go to `published`, which the walk flushes at its end
// (both given together).
bool checkin_entry(RunContext& context, const Config& config, const SiteConfig& sites,
                   std::string path, AnswerFlags& answers,
                   const ConsoleStreams& console = standard_console(),
                   OrderedJobs<Failures>* removals = nullptr,
                   PublishedFolders* published = nullptr);

// Walks the directory, depth first in listing order, with answers for all that hold for one
// directory level only. A directory that cannot be listed stops the walk: "An error occurred
// trying to open the directory structure." and a failure. It fails as well when some lock
// file could not be removed or some group folder reached.
RunEnd checkin_directory(RunContext& context, const Config& config, const SiteConfig& sites,
                         std::string directory, const ConsoleStreams& console = standard_console());

}  // namespace vornik

#endif  // VORNIK_APP_DIRECTORY_CHECKIN_H
