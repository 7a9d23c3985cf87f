// stat_dir: every held file of a folder tree, who holds it, and how many files are held;
// with options, only some of them, since when each is held, which files office programs have
// open, or all of it as JSON.
#ifndef VORNIK_APP_STAT_DIR_REPORT_H
#define VORNIK_APP_STAT_DIR_REPORT_H

#include <cstdint>
#include <ostream>
#include <string>

#include "app/stat_dir_options.h"
#include "config/config.h"
#include "config/site_config.h"
#include "lock/run_context.h"

namespace vornik {

// Walks the tree as checkin_dir does (a plain file is a tree of that one file) and prints a
// line for each held file the options pick, with --open a line for each file an office
// program has open (held or not), then the summary of the whole tree, to out; with
// --json, one JSON document instead. A folder that cannot be listed is named on errors and
// the walk goes on; false then. `now` (seconds since 1970 UTC) is what lock ages count from.
// Changes nothing, asks nothing.
bool print_stat_dir_report(RunContext& context, std::ostream& out, std::ostream& errors,
                           const Config& config, const SiteConfig& sites, const std::string& path,
                           const StatDirOptions& options = StatDirOptions(), std::int64_t now = 0);

// " since YYYY-MM-DD HH:MM", the moment in local time; empty when it cannot be shown.
std::string since_text(std::int64_t moment);

// The moment in local time as ISO 8601 with the offset from UTC ("2026-12-10T14:02:00+01:00");
// empty when it cannot be shown.
std::string iso_8601_text(std::int64_t moment);

}  // namespace vornik

#endif  // VORNIK_APP_STAT_DIR_REPORT_H
