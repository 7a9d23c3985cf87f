// vornik: coordinates work on a file kept in a working folder and its mirrors.
#include <string>
#include <utility>
#include <vector>

#include "app/console.h"
#include "app/driver.h"
#include "platform/entry.h"

int vornik::run_program(std::vector<std::string> words) {
  exit_program(run_driver(std::move(words)), false);
}
