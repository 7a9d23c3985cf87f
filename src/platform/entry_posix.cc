// POSIX entry point: the words are bytes as the host passes them.
#include <string>
#include <vector>

#include "platform/entry.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  vornik::platform::prepare_standard_output();
  return vornik::run_program(std::vector<std::string>(argv, argv + argc));
}
