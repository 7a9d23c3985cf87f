// The console of one run in a test: answers to read on standard input, and what it prints on
// standard output and error, in place of the real streams while it lives.
#ifndef VORNIK_TESTS_SUPPORT_CONSOLE_CAPTURE_H
#define VORNIK_TESTS_SUPPORT_CONSOLE_CAPTURE_H

#include <iostream>
#include <sstream>
#include <string>

namespace vornik::testing {

class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& answers = "")
      : in_(answers),
        old_in_(std::cin.rdbuf(in_.rdbuf())),
        old_out_(std::cout.rdbuf(out_.rdbuf())),
        old_err_(std::cerr.rdbuf(err_.rdbuf())) {}
  ~ConsoleCapture() {
    std::cin.rdbuf(old_in_);
    std::cout.rdbuf(old_out_);
    std::cerr.rdbuf(old_err_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::streambuf* old_in_;
  std::streambuf* old_out_;
  std::streambuf* old_err_;
};

}  // namespace vornik::testing

#endif  // VORNIK_TESTS_SUPPORT_CONSOLE_CAPTURE_H
