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
  if (!file) why = platform::file_system().last_error();
}

bool ReplacementFile::failed_now() {
  why = platform::file_system().last_error();
  failed = true;
  return false;
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::write(const char* data, std::size_t size) {
  if (!file || failed) return false;
  return platform::file_system().write(file.get(), data, size) || failed_now();
}

std::int64_t ReplacementFile::append_in_kernel(const platform::File& source,
                                               std::int64_t max_bytes) {
  if (!file || failed) return platform::kernel_copy_failed;
  const std::int64_t copied =
      platform::file_system().copy_in_kernel(source.get(), file.get(), max_bytes);
  if (copied == platform::kernel_copy_failed) failed_now();
  return copied;
}

Result ReplacementFile::commit(std::string* kept_as) {
  return finish([this, kept_as] {
    const platform::FileSystem& fs = platform::file_system();
    if (fs.move_replacing(temporary, destination)) return true;
    failed_now();
    if (kept_as == nullptr || fs.stat(destination).found) return false;
    if (fs.move_replacing(temporary, destination)) return true;
    failed_now();
    *kept_as = temporary;
    temporary.clear();  // kept: nothing else holds the content now
    return false;
  });
}

Result ReplacementFile::commit_as_new(bool& taken, bool* refused) {
  taken = false;
  if (refused != nullptr) *refused = false;
  return finish([&] {
    return platform::file_system().move_without_replacing(temporary, destination, taken, refused) ||
           failed_now();
  });
}

template <typename Move>
Result ReplacementFile::finish(Move move) {
  if (!file) return Result::failed(why);
  const platform::FileSystem& fs = platform::file_system();
  const bool flushed = !failed && (fs.flush_to_disk(file.get()) || failed_now());
  const bool closed = file.close();  // a failing close can lose data
  if (flushed && !closed) failed_now();
  if (!flushed || !closed || !move()) {
    if (!temporary.empty()) fs.remove(temporary);
    temporary.clear();
    return Result::failed(why);
  }
  temporary.clear();
  return Result::done();
}

void ReplacementFile::discard() {
  file.close();
  if (!temporary.empty()) {
    platform::file_system().remove(temporary);
    temporary.clear();
  }
}

}  // namespace vornik
