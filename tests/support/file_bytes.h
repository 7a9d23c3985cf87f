// A file's bytes, for tests to compare with what they expect.
#ifndef VORNIK_TESTS_SUPPORT_FILE_BYTES_H
#define VORNIK_TESTS_SUPPORT_FILE_BYTES_H

#include <fstream>
#include <iterator>
#include <string>

namespace vornik::testing {

// The whole content, read in binary mode; empty when the file cannot be read.
inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_SUPPORT_FILE_BYTES_H
