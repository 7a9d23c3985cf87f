// The stat report: whether a file is held, by whom, where all its copies are, and who has
// it open in an office program.
#ifndef VORNIK_APP_STAT_REPORT_H
#define VORNIK_APP_STAT_REPORT_H

#include <ostream>
#include <string>

#include "lock/user_file.h"

namespace vornik {

// Prints the report for the path as typed and its record. Changes nothing, asks nothing.
void print_stat_report(std::ostream& out, const std::string& path, const UserFile& file);

}  // namespace vornik

#endif  // VORNIK_APP_STAT_REPORT_H
