// Win32: the standard output and error streams write the program's UTF-8 text as Windows
// shows it. A console gets UTF-16 through WriteConsoleW, whatever its code page; a file or
// pipe gets the ANSI code page, the bytes a program of that code page would write.
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/system.h"
#include "platform/text_encoding.h"
#include "platform/wide_text_win32.h"

namespace vornik::platform {

namespace {

// Length of the longest prefix of the text that ends on a whole UTF-8 sequence, so that a
// character split between two writes is converted once it is complete.
std::size_t complete_prefix(const std::string& text) {
  std::size_t end = text.size();
  std::size_t back = 0;
  while (end > 0 && back < 3 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) {
    --end;
    ++back;
  }
  if (end == 0) return text.size();
  const unsigned char lead = static_cast<unsigned char>(text[end - 1]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // A lead byte whose sequence is still short waits for the rest; anything else goes now.
  if (length > 1 && back + 1 < length) return end - 1;
  return text.size();
}

// A stream buffer without a buffer of its own: every character reaches pending at once, and
// complete text goes out on each write, so that the streams' order holds between them and
// with the command processor's output.
class HostOutput : public std::streambuf {
 public:
  HostOutput(DWORD standard_handle, std::FILE* file)
      : handle_(::GetStdHandle(standard_handle)), file_(file) {
    DWORD mode = 0;
    console_ = ::GetConsoleMode(handle_, &mode) != 0;
  }

  // Writes UTF-8 to a file or pipe from now on.
  void keep_utf8() { utf8_ = true; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_.push_back(traits_type::to_char_type(c));
    write_complete();
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    write_complete();
    return count;
  }

  int sync() override {
    write_complete();
    std::fflush(file_);
    return 0;
  }

 private:
  void write_complete() {
    const std::size_t length = complete_prefix(pending_);
    if (length == 0) return;
    write(pending_.substr(0, length));
    pending_.erase(0, length);
  }

  void write(const std::string& text) {
    if (console_) {
      const std::wstring units = wide_text(text);
      const wchar_t* next = units.data();
      DWORD left = static_cast<DWORD>(units.size());
      while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(handle_, next, left, &written, nullptr) || written == 0) return;
        next += written;
        left -= written;
      }
      return;
    }
    if (utf8_) {
      std::fwrite(text.data(), 1, text.size(), file_);
      return;
    }
    std::string bytes;
    text_to_code_page(text, bytes);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
  }

  HANDLE handle_;
  std::FILE* file_;
  bool console_ = false;
  bool utf8_ = false;
  std::string pending_;
};

}  // namespace

namespace {
HostOutput* standard_output = nullptr;
}  // namespace

void prepare_standard_output() {
  // Never freed: the streams flush into them up to the very end of the process.
  standard_output = new HostOutput(STD_OUTPUT_HANDLE, stdout);
  std::cout.rdbuf(standard_output);
  std::cerr.rdbuf(new HostOutput(STD_ERROR_HANDLE, stderr));
}

void use_utf8_for_redirected_output() {
  std::cout.flush();
  if (standard_output != nullptr) standard_output->keep_utf8();
}

}  // namespace vornik::platform
