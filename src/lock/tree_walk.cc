/*
 * Tells lock files apart by a case-blind ".lck" ending of the path.
 */
#include "lock/tree_walk.h"

#include "config/text.h"

namespace vornik {

bool is_lock_file_name(const std::string& path) {
  return path.size() >= 4 && to_lower(path.substr(path.size() - 4)) == ".lck";
}

}  // namespace vornik
