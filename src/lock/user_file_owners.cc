// Who has the file open: the owner files office programs leave beside its copies.
#include "config/text.h"
#include "lock/user_file.h"
#include "office/owner_files.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

std::vector<OwnerFile> UserFile::owner_files() const {
  return record.owners_read ? record.owners : read_owner_files(*context, record);
}

}  // namespace vornik
