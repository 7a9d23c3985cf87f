// The start of a program: the host's entry point (main on POSIX, wmain on Windows) hands the
// command line over as the program's text and prepares the output streams.
#ifndef VORNIK_PLATFORM_ENTRY_H
#define VORNIK_PLATFORM_ENTRY_H

#include <string>
#include <vector>

namespace vornik {

// Defined by each program that links the entry point: runs the command line (word 0 is the
// program's path as started) and returns the exit code.
int run_program(std::vector<std::string> words);

}  // namespace vornik

#endif  // VORNIK_PLATFORM_ENTRY_H
