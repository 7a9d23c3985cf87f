// POSIX stand-in: names and texts are bytes, which pass through unchanged.
#include "platform/text_encoding.h"

namespace vornik::platform {

std::string code_page_to_text(std::string_view bytes) { return std::string(bytes); }

bool text_to_code_page(std::string_view text, std::string& bytes) {
  bytes.assign(text);
  return true;
}

}  // namespace vornik::platform
