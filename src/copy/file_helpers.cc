#include "copy/file_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "config/text.h"
#include "copy/replacement_file.h"
#include "platform/file_system.h"
#include "platform/filesystem.h"

namespace vornik {

namespace {
// Copies and comparisons stream through a buffer of this size, whatever the files' size.
constexpr std::size_t buffer_size = 1 << 20;
constexpr std::int64_t kernel_piece = 8 << 20;

using platform::File;
using platform::open_for_reading;
}  // namespace

bool file_exists(std::string path) { return platform::file_system().stat(path).found; }

std::int64_t modification_time(std::string path) {
  return platform::file_system().stat(path).modified;
}

bool is_directory(std::string path) { return platform::file_system().stat(path).directory; }

namespace {
// Whether the open source is the destination, from the destination's status where it tells.
bool is_destination(const File& source, const std::string& destination,
                    const platform::FileStatus* destination_status) {
  const platform::FileSystem& fs = platform::file_system();
  platform::FileId id;
  if (!fs.identify_open(source.get(), id)) return false;
  if (destination_status == nullptr || !destination_status->id_known) {
    platform::FileId other;
    return fs.identify(destination, other) && other == id;
  }
  return destination_status->found && id == destination_status->id;
}
}  // namespace

Result copy_file(std::string source, std::string destination, const CopyProgress& progress,
                 const platform::FileStatus* destination_status, std::string* kept_as) {
  const platform::FileSystem& fs = platform::file_system();
  // A file is never copied onto itself: not under two spellings of its text, and not when
  // two different texts reach it (a mapped drive and its share, a ".." part).
  if (to_lower(source) == to_lower(destination)) return Result::done();
  const File in = open_for_reading(source);
  if (!in) return Result::failed(fs.last_error());
  // Who the source is and how large, from the open file: no further call to a share for it.
  if (is_destination(in, destination, destination_status)) return Result::done();
  ReplacementFile out(destination);
  if (!out.is_open()) return Result::failed(out.error());

  const std::int64_t total = fs.status_of(in.get()).size;
  std::int64_t copied = 0;
  // Inside the kernel where it can (as cp does), a piece at a time for the progress report,
  // never asking for more than the source holds: a request that starts at the end of a file
  // that exactly fills the size allowed to it fails, though nothing is left to write.
  while (copied < total) {
    const std::int64_t piece = out.append_in_kernel(in, std::min(kernel_piece, total - copied));
    if (piece == platform::kernel_copy_failed) return Result::failed(out.error());
    if (piece == platform::kernel_copy_unavailable) break;
    if (piece == 0) return out.commit(kept_as);
    copied += piece;
    if (progress) progress(copied, total);
  }
  // Otherwise, or for the rest (a source that grew meanwhile), through a buffer of fixed
  // size, which at the end reads nothing and writes nothing.
  std::vector<char> buffer(buffer_size);
  bool failed = false;
  for (;;) {
    const std::size_t count = fs.read(in.get(), buffer.data(), buffer.size(), failed);
    if (failed) return Result::failed(fs.last_error());
    if (count > 0 && !out.write(buffer.data(), count)) return Result::failed(out.error());
    copied += static_cast<std::int64_t>(count);
    if (progress) progress(copied, total);
    if (count < buffer.size()) break;
  }
  return out.commit(kept_as);
}

bool same_content(std::string first, std::string second) {
  return same_content(first, platform::file_system().stat(first), second,
                      platform::file_system().stat(second));
}

bool same_content(const std::string& first, const platform::FileStatus& first_status,
                  const std::string& second, const platform::FileStatus& second_status) {
  const platform::FileStatus& a = first_status;
  const platform::FileStatus& b = second_status;
  if (!a.found || !b.found || a.directory || b.directory || a.size != b.size) return false;
  const File in_a = open_for_reading(first);
  const File in_b = open_for_reading(second);
  if (!in_a || !in_b) return false;

  const platform::FileSystem& fs = platform::file_system();
  std::vector<char> buffer_a(buffer_size);
  std::vector<char> buffer_b(buffer_size);
  bool failed_a = false;
  bool failed_b = false;
  for (;;) {
    const std::size_t count_a = fs.read(in_a.get(), buffer_a.data(), buffer_a.size(), failed_a);
    const std::size_t count_b = fs.read(in_b.get(), buffer_b.data(), buffer_b.size(), failed_b);
    if (count_a != count_b) return false;
    if (std::memcmp(buffer_a.data(), buffer_b.data(), count_a) != 0) return false;
    if (count_a < buffer_a.size()) break;
  }
  return !failed_a && !failed_b;
}

}  // namespace vornik
