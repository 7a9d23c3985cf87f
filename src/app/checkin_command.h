// The checkin command for one file: releases its lock at every copy, asking first when
// somebody else holds it.
#ifndef VORNIK_APP_CHECKIN_COMMAND_H
#define VORNIK_APP_CHECKIN_COMMAND_H

#include "app/console.h"
#include "config/config.h"
#include "lock/user_file.h"

namespace vornik {

// Fails when a lock file could not be removed or a folder reached (each named on the
// console's error stream); a refused question quits.
RunEnd checkin_command(const Config& config, UserFile& file,
                       const ConsoleStreams& console = standard_console());

}  // namespace vornik

#endif  // VORNIK_APP_CHECKIN_COMMAND_H
