// The fuzzer's input as a file on disk, for the loaders that read a path.
#ifndef VORNIK_FUZZ_INPUT_FILE_H
#define VORNIK_FUZZ_INPUT_FILE_H

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace vornik::fuzzing {

// Writes the bytes to a file of this process's own in the temporary folder; gives its path.
inline std::string input_file(const std::uint8_t* data, std::size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vornik-fuzz-" + std::to_string(::getpid())))
          .string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) __builtin_trap();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return path;
}

}  // namespace vornik::fuzzing

#endif  // VORNIK_FUZZ_INPUT_FILE_H
