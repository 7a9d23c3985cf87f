/*
 * Builds the host's table of file-system calls and keeps an atomic pointer to the table in use,
 * through which File and FolderListing work. The host_ adapters turn the table's opaque handles
 * back into FILE streams or DirectorySearch objects and report run-time failures through noted, so
 * last_error can tell why. Handles look up the table at each call, so one is closed through
 * whichever table is in use then.
 */
#include "platform/file_system.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace vornik::platform {

namespace {
std::FILE* stream(void* file) { return static_cast<std::FILE*>(file); }

// release hands the stream's ownership to the caller as a bare handle, which File later closes
// through the table.
void* host_open_read(const std::string& path) { return open_file(path, "rb").release(); }

void* host_create_new(const std::string& path, bool& name_taken) {
  return create_new_file(path, name_taken).release();
}

// The run-time's calls, which say why they failed as the host does (note_runtime_failure).
bool noted(bool succeeded) {
  if (!succeeded) note_runtime_failure();
  return succeeded;
}

std::size_t host_read(void* file, char* buffer, std::size_t size, bool& failed) {
  const std::size_t count = std::fread(buffer, 1, size, stream(file));
  // A short count is a failure only when the stream's error flag is set: asking 100 bytes of a
  // 40-byte file gives 40 with failed false.
  failed = !noted(count == size || std::ferror(stream(file)) == 0);
  return count;
}

bool host_write(void* file, const char* data, std::size_t size) {
  // An empty write succeeds without calling fwrite.
  return size == 0 || noted(std::fwrite(data, 1, size, stream(file)) == size);
}

bool host_flush_to_disk(void* file) { return flush_to_disk(stream(file)); }
bool host_close(void* file) { return noted(std::fclose(stream(file)) == 0); }
FileStatus host_status_of(void* file) { return status_of_open_file(stream(file)); }
bool host_identify_open(void* file, FileId& id) { return identify_open_file(stream(file), id); }

std::int64_t host_copy_in_kernel(void* from, void* to, std::int64_t max_bytes) {
  return copy_in_kernel(stream(from), stream(to), max_bytes);
}

void* host_search_open(const std::u16string& pattern) {
  auto search = std::make_unique<DirectorySearch>(pattern);
  if (search->is_open()) return search.release();
  // The error is saved before the search object is destroyed, as its destructor may make host
  // calls that replace it.
  const SystemError error = last_host_error();
  search.reset();
  restore_host_error(error);
  return nullptr;
}

bool host_search_next(void* search, std::u16string& name, EntryKind& kind) {
  return static_cast<DirectorySearch*>(search)->next(name, kind);
}

void host_search_close(void* search) { delete static_cast<DirectorySearch*>(search); }

void host_sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

constexpr FileSystem host{
    stat_path,           make_folder,
    remove_file,         remove_if_present,
    read_whole_file,     read_file_head,
    identify_file,       flush_folder,
    move_replacing,      move_without_replacing,
    host_open_read,      host_create_new,
    host_read,           host_write,
    host_flush_to_disk,  host_close,
    host_status_of,      host_identify_open,
    host_copy_in_kernel, host_search_open,
    host_search_next,    host_search_close,
    last_host_error,     host_sleep,
};

// Atomic so a table chosen on one thread is seen whole on another.
std::atomic<const FileSystem*> in_use{&host};
}  // namespace

const FileSystem& host_file_system() { return host; }
const FileSystem& file_system() { return *in_use.load(); }
void use_file_system(const FileSystem& table) { in_use.store(&table); }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    state = other.state;
    other.state = nullptr;
  }
  return *this;
}

bool File::close() {
  if (state == nullptr) return true;
  // Emptied before closing, so the destructor after a failed close does not close the handle
  // again.
  void* closing = state;
  state = nullptr;
  return file_system().close(closing);
}

WholeRead read_whole_settled(const std::string& path, std::string& content, FileStatus* status) {
  constexpr int attempts = 10;
  constexpr int pause_milliseconds = 100;
  for (int attempt = 1;; ++attempt) {
    const WholeRead read = file_system().read_whole(path, content, status);
    // Only a successful read of an empty file is retried: a file filled after 250 ms is read whole
    // on the fourth read.
    if (read != WholeRead::read || !content.empty() || attempt == attempts) return read;
    file_system().sleep_milliseconds(pause_milliseconds);
  }
}

File open_for_reading(const std::string& path) { return File(file_system().open_read(path)); }

File create_new(const std::string& path, bool& name_taken) {
  return File(file_system().create_new(path, name_taken));
}

FolderListing::FolderListing(const std::u16string& pattern)
    : search(file_system().search_open(pattern)) {
  if (search == nullptr) why = file_system().last_error();
}

FolderListing::~FolderListing() {
  if (search != nullptr) file_system().search_close(search);
}

bool FolderListing::next(std::u16string& name, EntryKind& kind) {
  return search != nullptr && file_system().search_next(search, name, kind);
}

}  // namespace vornik::platform
