// A file kept in several folders of one mirror group: c0 ... c<n-1> in a scratch directory,
// each holding Plan.TXT, and the site file that groups them in that order.
#ifndef VORNIK_TESTS_SUPPORT_MIRROR_GROUP_H
#define VORNIK_TESTS_SUPPORT_MIRROR_GROUP_H

#include <string>

#include "support/scratch_dir.h"

namespace vornik::testing {

// Writes the folders and sites.conf; gives c0\Plan.TXT as the user types it.
inline std::string write_mirror_group(const ScratchDir& dir, int folders) {
  std::string line;
  for (int n = 0; n < folders; ++n) {
    const std::string folder = "c" + std::to_string(n);
    line += (n == 0 ? "" : " = ") + typed(dir.make_dir(folder));
    dir.write(folder + "/Plan.TXT", "plan");
  }
  dir.write("sites.conf", line + "\n");
  return typed(dir.path("c0")) + "\\Plan.TXT";
}

// The host path of the lock file beside the copy in folder c<n>.
inline std::string mirror_group_lock(const ScratchDir& dir, int n) {
  return dir.path("c" + std::to_string(n)) + "/Plan.TXT.LCK";
}

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_SUPPORT_MIRROR_GROUP_H
