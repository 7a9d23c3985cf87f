// RLIMIT_FSIZE with SIGXFSZ ignored: a write past the limit fails with EFBIG instead of
// ending the process.
#include <sys/resource.h>

#include <csignal>

#include "support/file_size_limit.h"

namespace vornik::testing {

FileSizeLimit::FileSizeLimit(std::int64_t bytes) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  previous_soft_ = static_cast<std::int64_t>(limit.rlim_cur);
  previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  if (active_ && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = static_cast<rlim_t>(previous_soft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (previous_handler_ != SIG_ERR) std::signal(SIGXFSZ, previous_handler_);
}

}  // namespace vornik::testing
