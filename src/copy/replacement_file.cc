#include "copy/replacement_file.h"

#include "platform/filesystem.h"

namespace vornik {

ReplacementFile::ReplacementFile(std::string destination) : destination_(std::move(destination)) {
  file_ = platform::create_file_beside(destination_, temporary_);
}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::write(const char* data, std::size_t size) {
  if (file_ == nullptr || failed_) return false;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
  return !failed_;
}

std::int64_t ReplacementFile::append_in_kernel(std::FILE* source, std::int64_t max_bytes) {
  if (file_ == nullptr || failed_) return platform::kernel_copy_failed;
  const std::int64_t copied = platform::copy_in_kernel(source, file_, max_bytes);
  if (copied == platform::kernel_copy_failed) failed_ = true;
  return copied;
}

bool ReplacementFile::commit() {
  if (file_ == nullptr) return false;
  const bool flushed = !failed_ && platform::flush_to_disk(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed || !closed || !platform::move_replacing(temporary_, destination_)) {
    platform::remove_file(temporary_);
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacementFile::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) {
    platform::remove_file(temporary_);
    temporary_.clear();
  }
}

}  // namespace vornik
