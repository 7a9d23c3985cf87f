// A new content for a file, written beside it and moved over it in one step, so that the
// file is never seen empty or half-written and a failure leaves it as it was.
#ifndef VORNIK_COPY_REPLACEMENT_FILE_H
#define VORNIK_COPY_REPLACEMENT_FILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "platform/result.h"

namespace vornik {

class ReplacementFile {
 public:
  // Creates the new file in the destination's folder; is_open() tells whether that worked.
  explicit ReplacementFile(std::string destination);
  // Deletes the new file unless commit() moved it into place.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool is_open() const { return static_cast<bool>(file); }
  // Why the new file could not be created, or the last write failed.
  platform::SystemError error() const { return why; }

  // Appends bytes; false (and the whole replacement fails) when they cannot be written.
  bool write(const char* data, std::size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }

  // Appends up to max_bytes of source from where it stands, inside the kernel where it can:
  // the bytes appended, 0 at the source's end, or platform::kernel_copy_unavailable (nothing
  // appended; write() the bytes instead) or platform::kernel_copy_failed.
  std::int64_t append_in_kernel(const platform::File& source, std::int64_t max_bytes);

  // Flushes the content to the disk, closes the file and moves it over the destination.
  // Failed (with the failed step's error) when any step failed; then the new file is gone and
  // the destination untouched.
  // With kept_as given, a move that fails after the destination is gone (a client that
  // deletes before it renames) is tried once more, and when that fails too the new file is
  // kept, its path in kept_as: it is then the only copy.
  Result commit(std::string* kept_as = nullptr);
  // The same, but only where nothing stands at the destination yet: when something does,
  // taken is set, the new file is gone and what stands there is untouched. refused (when
  // given) tells that the file system refuses every move that never replaces.
  Result commit_as_new(bool& taken, bool* refused = nullptr);

 private:
  // Flushes and closes the new file and moves it into place with the given move.
  template <typename Move>
  Result finish(Move move);
  void discard();
  // Notes the error of the call that just failed; false.
  bool failed_now();

  std::string destination;
  std::string temporary;
  platform::File file;
  bool failed = false;
  platform::SystemError why;
};

}  // namespace vornik

#endif  // VORNIK_COPY_REPLACEMENT_FILE_H
