#include "app/stat_report.h"

#include "app/console.h"

namespace vornik {

void print_stat_report(std::ostream& out, const std::string& path, const UserFile& file) {
  print_line(out, "File: " + path);
  print_line(out, std::string("Checked Out: ") + (file.is_checked_out() ? "Yes" : "No"));
  if (file.is_checked_out()) {
    print_line(out, "Owner Name: " + file.owner_name());
    print_line(out, "Owner Email: " + file.owner_email());
  }
  print_line(out, "");
  print_line(out, "All Associated Files:");
  for (const std::string& copy : file.copies()) print_line(out, "  " + copy);
}

}  // namespace vornik
