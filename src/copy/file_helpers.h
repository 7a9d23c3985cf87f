// Tests, times and copies of files. Paths are used exactly as passed; nothing here prints.
#ifndef VORNIK_COPY_FILE_HELPERS_H
#define VORNIK_COPY_FILE_HELPERS_H

#include <cstdint>
#include <functional>
#include <string>

#include "platform/filesystem.h"
#include "platform/result.h"

namespace vornik {

// True when the path names a file or a directory.
bool file_exists(std::string path);

// Seconds since 1970-01-01 UTC of the last change; 0 when the path cannot be examined.
std::int64_t modification_time(std::string path);

// True when the path names a directory.
bool is_directory(std::string path);

// Replaces the destination by a copy of the source's bytes. The destination is never lost:
// the copy is written to a new file beside it, flushed to the disk and only then moved over
// it in one step; on any failure the new file is deleted and the destination stays as it was.
// A source that cannot be opened, or is a directory, leaves the destination alone. Paths
// whose texts differ only in letter case, or that name one file, are left alone too. Done
// when the destination now holds the source's content; otherwise failed with the error of the
// call that failed. progress, when given, is told the
// bytes copied so far and the source's size after each piece. destination_status, when the
// caller has just examined the destination, saves asking again who it is. kept_as, when
// given, gets the path of the new file where the final move failed after the destination was
// gone (a client that deletes before it renames): that file is then kept, the only copy.
using CopyProgress = std::function<void(std::int64_t copied, std::int64_t total)>;
Result copy_file(std::string source, std::string destination, const CopyProgress& progress = {},
                 const platform::FileStatus* destination_status = nullptr,
                 std::string* kept_as = nullptr);

// True only when both files can be read and hold the same bytes.
bool same_content(std::string first, std::string second);
// The same, for two files whose status the caller has just taken (no further status call).
bool same_content(const std::string& first, const platform::FileStatus& first_status,
                  const std::string& second, const platform::FileStatus& second_status);

}  // namespace vornik

#endif  // VORNIK_COPY_FILE_HELPERS_H
