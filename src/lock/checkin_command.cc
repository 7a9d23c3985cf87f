/*
 * Checks a file in, asking for confirmation first when the lock holder differs from VRN_USER. A
 * file that is not checked out counts as success.
 */
#include "lock/checkin_command.h"

#include <iostream>

#include "app/console.h"

namespace vornik {

bool checkin_command(const Config* config, UserFile* file) {
  if (!file->is_checked_out()) {
    print_line(std::cout, "File is already checked in.");
    return true;
  }
  const std::string holder = file->owner_name();
  if (holder != config->get_value("VRN_USER")) {
    confirm_or_quit("File is checked out by '" + holder + "', checkin anyway? ");
  }
  return file->checkin(&std::cerr);
}

}  // namespace vornik
