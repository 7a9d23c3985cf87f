// A stand-in for the user's editor in tests: appends each argument it receives, one a line,
// to a log named after itself (its own path as started, plus ".log"), and then "locked" or
// "not locked": whether a lock file stands beside the file of its last argument. The path
// is tried as given and, for the POSIX build, with its backslashes as slashes.
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

bool exists(std::string path) {
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return true;
  }
  std::replace(path.begin(), path.end(), '\\', '/');
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 1) return 2;
  std::FILE* log = std::fopen((std::string(argv[0]) + ".log").c_str(), "ab");
  if (log == nullptr) return 2;
  for (int i = 1; i < argc; ++i) std::fprintf(log, "%s\n", argv[i]);
  const bool locked = argc > 1 && exists(std::string(argv[argc - 1]) + ".LCK");
  std::fputs(locked ? "locked\n" : "not locked\n", log);
  std::fclose(log);
  return 0;
}
