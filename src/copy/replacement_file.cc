#include "copy/replacement_file.h"

#include <atomic>

#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

namespace {
// A new, empty file of a name nobody uses yet in the folder that holds `beside` (which need
// not exist), open for binary writing; its path goes to created_path. Empty when no file
// can be created there (a missing folder, no permission).
platform::File create_file_beside(const std::string& beside, std::string& created_path) {
  // The folder ends at the last separator; "C:name" names a file in drive C's current folder.
  const std::string::size_type end = beside.find_last_of("\\/:");
  const std::string folder = end == std::string::npos ? std::string() : beside.substr(0, end + 1);
  // The process id keeps runs apart; the counter (shared by the copies a put makes side by
  // side), and a retry where another machine on a share chose the same name, keep names
  // within a run apart.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = folder + "~vrn" + std::to_string(platform::process_id()) + "-" +
                             std::to_string(counter++) + ".tmp";
    bool name_taken = false;
    if (platform::File file = platform::create_new(name, name_taken)) {
      created_path = name;
      return file;
    }
    if (!name_taken) return {};
  }
  return {};
}
}  // namespace

ReplacementFile::ReplacementFile(std::string destination) : destination(std::move(destination)) {
  file = create_file_beside(this->destination, temporary);
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::write(const char* data, std::size_t size) {
  if (!file || failed) return false;
  if (!platform::file_system().write(file.get(), data, size)) failed = true;
  return !failed;
}

std::int64_t ReplacementFile::append_in_kernel(const platform::File& source,
                                               std::int64_t max_bytes) {
  if (!file || failed) return platform::kernel_copy_failed;
  const std::int64_t copied =
      platform::file_system().copy_in_kernel(source.get(), file.get(), max_bytes);
  if (copied == platform::kernel_copy_failed) failed = true;
  return copied;
}

bool ReplacementFile::commit(std::string* kept_as) {
  return finish([this, kept_as] {
    if (platform::file_system().move_replacing(temporary, destination)) return true;
    if (kept_as == nullptr || platform::file_system().stat(destination).found) return false;
    if (platform::file_system().move_replacing(temporary, destination)) return true;
    *kept_as = temporary;
    temporary.clear();  // kept: nothing else holds the content now
    return false;
  });
}

bool ReplacementFile::commit_as_new(bool& taken, bool* refused) {
  taken = false;
  if (refused != nullptr) *refused = false;
  return finish([&] {
    return platform::file_system().move_without_replacing(temporary, destination, taken, refused);
  });
}

template <typename Move>
bool ReplacementFile::finish(Move move) {
  if (!file) return false;
  const bool flushed = !failed && platform::file_system().flush_to_disk(file.get());
  const bool closed = file.close();  // a failing close can lose data
  if (!flushed || !closed || !move()) {
    if (!temporary.empty()) platform::file_system().remove(temporary);
    temporary.clear();
    return false;
  }
  temporary.clear();
  return true;
}

void ReplacementFile::discard() {
  file.close();
  if (!temporary.empty()) {
    platform::file_system().remove(temporary);
    temporary.clear();
  }
}

}  // namespace vornik
