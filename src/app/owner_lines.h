// The lines that say who has a file open, from the owner files office programs leave beside
// its copies: in stat's report, as a notice before checkout, edit and put, and in
// stat_dir --open.
#ifndef VORNIK_APP_OWNER_LINES_H
#define VORNIK_APP_OWNER_LINES_H

#include <string>
#include <vector>

#include "office/owner_files.h"

namespace vornik {

// "Open in Word by 'alice' on PC-7 since 2026-12-10 14:02 at 'M:\Docs'": the computer and
// the time where the owner file holds them, the copy's folder where it is not the local one;
// "(owner unknown)" for a name that could not be read.
std::string stat_open_line(const OwnerFile& owner);

// "'alice' has it open in Word." or "Somebody has it open in Word."
std::string open_notice(const OwnerFile& owner);

// "open in Word by 'alice'" (or "(owner unknown)"), for stat_dir's line of an open file;
// one for each owner file, each once, joined by "; ".
std::string open_summary(const std::vector<OwnerFile>& owners);

}  // namespace vornik

#endif  // VORNIK_APP_OWNER_LINES_H
