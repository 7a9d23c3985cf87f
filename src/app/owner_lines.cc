/*
 * Builds the text that says who has a file open, from the records of owner files that office
 * programs leave beside its copies. A shared helper gives the "by 'name'" or "(owner unknown)"
 * part for both the stat line and the summary.
 */
#include "app/owner_lines.h"

#include <algorithm>

#include "config/text.h"

namespace vornik {

namespace {
std::string by_whom(const OwnerFile& owner) {
  return owner.owner.known ? " by '" + owner.owner.name + "'" : " (owner unknown)";
}
}  // namespace

std::string stat_open_line(const OwnerFile& owner) {
  std::string line = "Open in " + owner.program + by_whom(owner);
  if (!owner.owner.computer.empty()) line += " on " + owner.owner.computer;
  if (!owner.owner.since.empty()) line += " since " + owner.owner.since;
  // Only a copy away from the local folder gets its folder named.
  if (!owner.at_local) line += " at '" + std::string(path_folder(owner.copy)) + "'";
  return line;
}

std::string open_notice(const OwnerFile& owner) {
  if (!owner.owner.known) return "Somebody has it open in " + owner.program + ".";
  return "'" + owner.owner.name + "' has it open in " + owner.program + ".";
}

std::string open_summary(const std::vector<OwnerFile>& owners) {
  std::vector<std::string> parts;
  for (const OwnerFile& owner : owners) {
    std::string part = "open in " + owner.program + by_whom(owner);
    // Repeats are dropped with the first-seen order kept: two owner files both open in Word by
    // 'alice' give one part.
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  }
  std::string summary;
  for (const std::string& part : parts) {
    // The separator goes only between parts, so no owners gives an empty summary.
    if (!summary.empty()) summary += "; ";
    summary += part;
  }
  return summary;
}

}  // namespace vornik
