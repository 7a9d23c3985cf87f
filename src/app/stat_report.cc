#include "app/stat_report.h"

#include "app/console.h"
#include "app/owner_lines.h"

namespace vornik {

void print_stat_report(std::ostream& out, const std::string& path, const UserFile& file) {
  print_line(out, "File: " + path);
  // No lock found is no answer while a copy's folder could not be reached: a lock may stand
  // there.
  const char* held = file.is_checked_out()                            ? "Yes"
                     : file.reachable_copies() < file.copies().size() ? "Unknown"
                                                                      : "No";
  print_line(out, std::string("Checked Out: ") + held);
  if (file.is_checked_out()) {
    print_line(out, "Owner Name: " + file.owner_name());
    print_line(out, "Owner Email: " + file.owner_email());
  }
  print_line(out, "");
  print_line(out, "All Associated Files:");
  for (const std::string& copy : file.copies()) print_line(out, "  " + copy);
  // Who has it open in an office program, where one left its owner file beside a copy.
  for (const OwnerFile& owner : file.owner_files()) print_notice(out, stat_open_line(owner));
}

}  // namespace vornik
