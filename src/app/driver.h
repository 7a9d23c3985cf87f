// The program's entry stage: the argument check, the version banner, the configuration and
// the hand-over to the command that the command word names.
#ifndef VORNIK_APP_DRIVER_H
#define VORNIK_APP_DRIVER_H

#include <string>
#include <vector>

namespace vornik {

// The path of vornik.conf for the program path as invoked: everything up to and including its
// last backslash, then "vornik.conf". A forward slash is an ordinary character. Word 0
// without a backslash (a bare name found through PATH, or a path with forward slashes) says
// nothing of the program's folder: then the vornik.conf in program_folder (the running
// program's, ending in a backslash) where one stands, and otherwise "vornik.conf" in the
// current folder.
std::string config_path_for(const std::string& program_path, const std::string& program_folder);

// Runs one command line (word 0 is the program's path). Returns the exit code of the command,
// after the pause where its end asks for one, a command line, configuration or path it cannot
// work with included (their failure lines said); it never ends the process itself.
int run_driver(std::vector<std::string> words);

}  // namespace vornik

#endif  // VORNIK_APP_DRIVER_H
