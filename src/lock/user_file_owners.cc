// Who has the file open: the owner files office programs leave beside its copies.
#include "config/text.h"
#include "lock/user_file.h"
#include "office/owner_files.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

std::vector<OwnerFile> UserFile::owner_files() const {
  LockListings* const lock_listings = walk_listings();
  std::vector<OwnerFile> found;
  std::string bytes;
  for (std::size_t i = 0; i < record.copies.size(); ++i) {
    if (!copy_reachable(i)) continue;
    const std::string& copy = record.copies[i];
    const std::string_view name = path_name(copy);
    const std::string folder = copy.substr(0, copy.size() - name.size());  // with its backslash
    for (const OwnerFileName& candidate : owner_file_names(name)) {
      if (lock_listings != nullptr && !lock_listings->has_owner_file(copy, candidate.name)) {
        continue;
      }
      const platform::HeadRead read =
          platform::file_system().read_head(folder + candidate.name, owner_file_most_bytes, bytes);
      if (read == platform::HeadRead::absent) continue;
      OwnerFile owner;
      owner.program = candidate.program;
      // One that stands and cannot be read still says the file is open.
      if (read == platform::HeadRead::read) owner.owner = read_owner(candidate.format, bytes);
      owner.copy = copy;
      owner.at_local = is_local_entry(copy);
      found.push_back(std::move(owner));
    }
  }
  return found;
}

}  // namespace vornik
