// A share stood in for by a slow folder: loaded with LD_PRELOAD, this library waits before
// each file-system call that names a path under VRN_SLOW_PREFIX, VRN_SLOW_MICROSECONDS long
// (1000 if unset), as a round trip to a file server would: status calls, opening, listing a
// folder, removing and renaming. The benchmarks put a mirror behind it.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
VORNIK_SLOW(FILE*, fopen, (const char* p, const char* m), p, (p, m))
VORNIK_SLOW(FILE*, fopen64, (const char* p, const char* m), p, (p, m))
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
    return real(path, flags, mode);                                       \
  }

VORNIK_SLOW_OPEN(open)
VORNIK_SLOW_OPEN(open64)
