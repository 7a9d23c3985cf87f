// The folders that one operation of a command has published into: moved a copy or a lock file
// into place there, made a sub-folder in it, or removed a lock file from it. Each is flushed
// once, after the operation's last publish there (by the run's context, lock/run_context.h,
// side by side where there are many or they lie on a share), so that what the command then
// reports done survives a power cut (the file-system table's flush_folder); until the flush,
// the file system may still lose a move or a removal that it has not written.
#ifndef VORNIK_COPY_PUBLISHED_FOLDERS_H
#define VORNIK_COPY_PUBLISHED_FOLDERS_H

#include <mutex>
#include <string>
#include <vector>

namespace vornik {

class PublishedFolders {
 public:
  // The folder of a path just published (the text before its last backslash). Safe to call
  // from the workers of a put that copies side by side.
  void add_folder_of(const std::string& path);
  // A folder itself (as take() gives it).
  void add_folder(std::string folder);
  // The folders noted since the last take, each once, in the order they were first noted,
  // forgotten here: the caller flushes them.
  std::vector<std::string> take();

 private:
  std::mutex mutex;
  std::vector<std::string> folders;
};

}  // namespace vornik

#endif  // VORNIK_COPY_PUBLISHED_FOLDERS_H
