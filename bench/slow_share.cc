// A share stood in for by a slow folder: loaded with LD_PRELOAD, this library waits before
// each file-system call that names a path under VRN_SLOW_PREFIX, VRN_SLOW_MICROSECONDS long
// (1000 if unset), as a round trip to a file server would: status calls, opening, listing a
// folder, removing and renaming. With VRN_SLOW_BYTES_PER_SECOND set, each file opened there
// is also read and written at most that fast, as over a link of that speed of its own (every
// read, write and in-kernel copy that touches it waits for its bytes). The benchmarks put
// mirrors behind it.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool under_prefix(const char* path) {
  static const char* prefix = std::getenv("VRN_SLOW_PREFIX");
  return prefix != nullptr && *prefix != '\0' && path != nullptr &&
         std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

void round_trip(const char* path) {
  if (!under_prefix(path)) return;
  static const long microseconds = [] {
    const char* text = std::getenv("VRN_SLOW_MICROSECONDS");
    return text != nullptr ? std::atol(text) : 1000L;
  }();
  timespec wait{microseconds / 1000000, (microseconds % 1000000) * 1000};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The files opened under the prefix, by descriptor.
constexpr int most_descriptors = 65536;
std::atomic<bool> slow_descriptor[most_descriptors];

void mark(int descriptor, const char* path) {
  if (descriptor >= 0 && descriptor < most_descriptors) {
    slow_descriptor[descriptor] = under_prefix(path);
  }
}

bool is_slow(int descriptor) {
  return descriptor >= 0 && descriptor < most_descriptors && slow_descriptor[descriptor];
}

// The time `bytes` take over the link of a file under the prefix.
void carry(std::size_t bytes) {
  static const double bytes_per_second = [] {
    const char* text = std::getenv("VRN_SLOW_BYTES_PER_SECOND");
    return text != nullptr ? std::atof(text) : 0.0;
  }();
  if (bytes_per_second <= 0 || bytes == 0) return;
  const double seconds = static_cast<double>(bytes) / bytes_per_second;
  timespec wait{
      static_cast<time_t>(seconds),
      static_cast<long>((seconds - static_cast<double>(static_cast<time_t>(seconds))) * 1e9)};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

}  // namespace

// Each call waits, then does what the C library would have done.
#define VORNIK_SLOW(result, name, parameters, path, arguments)  \
  extern "C" result name parameters {                           \
    static const auto real = next<result(*) parameters>(#name); \
    round_trip(path);                                           \
    return real arguments;                                      \
  }

VORNIK_SLOW(int, stat, (const char* p, struct stat* s), p, (p, s))
VORNIK_SLOW(int, stat64, (const char* p, struct stat64* s), p, (p, s))
VORNIK_SLOW(int, lstat, (const char* p, struct stat* s), p, (p, s))
VORNIK_SLOW(int, lstat64, (const char* p, struct stat64* s), p, (p, s))
VORNIK_SLOW(int, fstatat, (int d, const char* p, struct stat* s, int f), p, (d, p, s, f))
VORNIK_SLOW(int, fstatat64, (int d, const char* p, struct stat64* s, int f), p, (d, p, s, f))
VORNIK_SLOW(DIR*, opendir, (const char* p), p, (p))
VORNIK_SLOW(int, unlink, (const char* p), p, (p))
VORNIK_SLOW(int, rename, (const char* a, const char* b), b, (a, b))
VORNIK_SLOW(int, renameat2, (int da, const char* a, int db, const char* b, unsigned f), b,
            (da, a, db, b, f))
VORNIK_SLOW(int, link, (const char* a, const char* b), b, (a, b))
VORNIK_SLOW(int, access, (const char* p, int m), p, (p, m))

// open and open64 take a mode only when they create.
#define VORNIK_SLOW_OPEN(name)                                            \
  extern "C" int name(const char* path, int flags, ...) {                 \
    static const auto real = next<int (*)(const char*, int, ...)>(#name); \
    round_trip(path);                                                     \
    mode_t mode = 0;                                                      \
    if ((flags & O_CREAT) != 0) {                                         \
      va_list arguments;                                                  \
      va_start(arguments, flags);                                         \
      mode = static_cast<mode_t>(va_arg(arguments, int));                 \
      va_end(arguments);                                                  \
    }                                                                     \
    const int descriptor = real(path, flags, mode);                       \
    mark(descriptor, path);                                               \
    return descriptor;                                                    \
  }

VORNIK_SLOW_OPEN(open)
VORNIK_SLOW_OPEN(open64)

#define VORNIK_SLOW_FOPEN(name)                                                \
  extern "C" FILE* name(const char* path, const char* mode) {                  \
    static const auto real = next<FILE* (*)(const char*, const char*)>(#name); \
    round_trip(path);                                                          \
    FILE* file = real(path, mode);                                             \
    if (file != nullptr) mark(fileno(file), path);                             \
    return file;                                                               \
  }

VORNIK_SLOW_FOPEN(fopen)
VORNIK_SLOW_FOPEN(fopen64)

// Closing forgets the descriptor; the C library's own calls inside fread and fwrite do not
// come here, so those are slowed as a whole.
extern "C" int close(int descriptor) {
  static const auto real = next<int (*)(int)>("close");
  if (descriptor >= 0 && descriptor < most_descriptors) slow_descriptor[descriptor] = false;
  return real(descriptor);
}

extern "C" int fclose(FILE* file) {
  static const auto real = next<int (*)(FILE*)>("fclose");
  const int descriptor = file != nullptr ? fileno(file) : -1;
  if (descriptor >= 0 && descriptor < most_descriptors) slow_descriptor[descriptor] = false;
  return real(file);
}

extern "C" ssize_t read(int descriptor, void* buffer, size_t count) {
  static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
  const ssize_t done = real(descriptor, buffer, count);
  if (done > 0 && is_slow(descriptor)) carry(static_cast<std::size_t>(done));
  return done;
}

extern "C" ssize_t write(int descriptor, const void* buffer, size_t count) {
  static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  if (is_slow(descriptor)) carry(count);
  return real(descriptor, buffer, count);
}

extern "C" size_t fread(void* buffer, size_t size, size_t count, FILE* file) {
  static const auto real = next<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
  const size_t done = real(buffer, size, count, file);
  if (is_slow(fileno(file))) carry(done * size);
  return done;
}

extern "C" size_t fwrite(const void* buffer, size_t size, size_t count, FILE* file) {
  static const auto real = next<size_t (*)(const void*, size_t, size_t, FILE*)>("fwrite");
  if (is_slow(fileno(file))) carry(size * count);
  return real(buffer, size, count, file);
}

extern "C" ssize_t copy_file_range(int from, off64_t* from_offset, int to, off64_t* to_offset,
                                   size_t count, unsigned flags) {
  static const auto real =
      next<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned)>("copy_file_range");
  const ssize_t done = real(from, from_offset, to, to_offset, count, flags);
  if (done > 0 && (is_slow(from) || is_slow(to))) carry(static_cast<std::size_t>(done));
  return done;
}
