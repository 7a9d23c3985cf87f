// stat_dir: every held file of a folder tree, who holds it, and how many files are held.
#ifndef VORNIK_APP_STAT_DIR_REPORT_H
#define VORNIK_APP_STAT_DIR_REPORT_H

#include <ostream>
#include <string>

#include "config/config.h"
#include "config/site_config.h"

namespace vornik {

// Walks the tree as checkin_dir does (a plain file is a tree of that one file) and prints a
// line for each held file, then the summary, to out. A folder that cannot be listed is named
// on errors and the walk goes on; false then. Changes nothing, asks nothing.
bool print_stat_dir_report(std::ostream& out, std::ostream& errors, const Config& config,
                           const SiteConfig& sites, const std::string& path);

}  // namespace vornik

#endif  // VORNIK_APP_STAT_DIR_REPORT_H
