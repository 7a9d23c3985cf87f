// Makes writes past a size fail for the rest of a scope, as a full disk would: the test then
// sees what a copy cut off part-way leaves behind.
#ifndef VORNIK_TESTS_SUPPORT_FILE_SIZE_LIMIT_H
#define VORNIK_TESTS_SUPPORT_FILE_SIZE_LIMIT_H

#include <cstdint>

namespace vornik::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::int64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False where the host cannot limit file sizes; the test then has nothing to show.
  bool active() const { return active_; }

 private:
  bool active_ = false;
  std::int64_t previous_soft_ = 0;
  void (*previous_handler_)(int) = nullptr;
};

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_SUPPORT_FILE_SIZE_LIMIT_H
