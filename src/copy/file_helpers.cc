#include "copy/file_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "config/text.h"
#include "copy/replacement_file.h"
#include "platform/filesystem.h"

namespace vornik {

namespace {
// Copies and comparisons stream through a buffer of this size, whatever the files' size.
constexpr std::size_t buffer_size = 1 << 20;
constexpr std::int64_t kernel_piece = 8 << 20;

using platform::FileHandle;

FileHandle open_for_reading(const std::string& path) { return platform::open_file(path, "rb"); }
}  // namespace

bool file_exists(std::string path) { return platform::stat_path(path).found; }

std::int64_t modification_time(std::string path) { return platform::stat_path(path).modified; }

bool is_directory(std::string path) { return platform::stat_path(path).directory; }

namespace {
// Whether the open source is the destination, from the destination's status where it tells.
bool is_destination(std::FILE* source, const std::string& destination,
                    const platform::FileStatus* destination_status) {
  if (destination_status == nullptr || !destination_status->id_known) {
    return platform::same_file(source, destination);
  }
  platform::FileId id;
  return destination_status->found && platform::identify_open_file(source, id) &&
         id == destination_status->id;
}
}  // namespace

bool copy_file(std::string source, std::string destination, const CopyProgress& progress,
               const platform::FileStatus* destination_status, std::string* kept_as) {
  // A file is never copied onto itself: not under two spellings of its text, and not when
  // two different texts reach it (a mapped drive and its share, a ".." part).
  if (to_lower(source) == to_lower(destination)) return true;
  const FileHandle in = open_for_reading(source);
  if (!in) return false;
  // Who the source is and how large, from the open file: no further call to a share for it.
  if (is_destination(in.get(), destination, destination_status)) return true;
  ReplacementFile out(destination);
  if (!out.is_open()) return false;

  const std::int64_t total = platform::status_of_open_file(in.get()).size;
  std::int64_t copied = 0;
  // Inside the kernel where it can (as cp does), a piece at a time for the progress report,
  // never asking for more than the source holds: a request that starts at the end of a file
  // that exactly fills the size allowed to it fails, though nothing is left to write.
  while (copied < total) {
    const std::int64_t piece =
        out.append_in_kernel(in.get(), std::min(kernel_piece, total - copied));
    if (piece == platform::kernel_copy_failed) return false;
    if (piece == platform::kernel_copy_unavailable) break;
    if (piece == 0) return out.commit(kept_as);
    copied += piece;
    if (progress) progress(copied, total);
  }
  // Otherwise, or for the rest (a source that grew meanwhile), through a buffer of fixed
  // size, which at the end reads nothing and writes nothing.
  std::vector<char> buffer(buffer_size);
  for (;;) {
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (count > 0 && !out.write(buffer.data(), count)) return false;
    copied += static_cast<std::int64_t>(count);
    if (progress) progress(copied, total);
    if (count < buffer.size()) break;
  }
  if (std::ferror(in.get()) != 0) return false;
  return out.commit(kept_as);
}

bool same_content(std::string first, std::string second) {
  return same_content(first, platform::stat_path(first), second, platform::stat_path(second));
}

bool same_content(const std::string& first, const platform::FileStatus& first_status,
                  const std::string& second, const platform::FileStatus& second_status) {
  const platform::FileStatus& a = first_status;
  const platform::FileStatus& b = second_status;
  if (!a.found || !b.found || a.directory || b.directory || a.size != b.size) return false;
  const FileHandle in_a = open_for_reading(first);
  const FileHandle in_b = open_for_reading(second);
  if (!in_a || !in_b) return false;

  std::vector<char> buffer_a(buffer_size);
  std::vector<char> buffer_b(buffer_size);
  for (;;) {
    const std::size_t count_a = std::fread(buffer_a.data(), 1, buffer_a.size(), in_a.get());
    const std::size_t count_b = std::fread(buffer_b.data(), 1, buffer_b.size(), in_b.get());
    if (count_a != count_b) return false;
    if (std::memcmp(buffer_a.data(), buffer_b.data(), count_a) != 0) return false;
    if (count_a < buffer_a.size()) break;
  }
  return std::ferror(in_a.get()) == 0 && std::ferror(in_b.get()) == 0;
}

}  // namespace vornik
