// Windows has no per-process file size limit; tests that need one are skipped there.
#include "support/file_size_limit.h"

namespace vornik::testing {

FileSizeLimit::FileSizeLimit(std::int64_t /*bytes*/) {}
FileSizeLimit::~FileSizeLimit() = default;

}  // namespace vornik::testing
