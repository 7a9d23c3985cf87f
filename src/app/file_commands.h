// The interactive flows of checkout, edit, get and put: each says what is about to happen,
// asks before it overrides another user's lock or overwrites files, and on a refusal ends
// the process with "Quitting.". checkout, edit and put first name whoever has the file open
// in an office program; that never stops them.
#ifndef VORNIK_APP_FILE_COMMANDS_H
#define VORNIK_APP_FILE_COMMANDS_H

#include <string>

#include "app/console.h"
#include "config/config.h"
#include "lock/user_file.h"

namespace vornik {

// Each fails when a lock file could not be written or removed, a copy could not be made or a
// folder reached (each named on standard error as it happened), and quits on a refusal.
// What checkout does once it holds the file: nothing more (checkout), or open it in the
// editor (edit).
enum class AfterCheckout { nothing, edit };
RunEnd checkout_command(const Config& config, UserFile& file, const std::string& path,
                        AfterCheckout after);
// get and put refuse an owner file that an office program keeps beside an open file: a copy
// of one would tell that program's users elsewhere that somebody has the file open.
RunEnd get_command(UserFile& file, const std::string& path);
RunEnd put_command(const Config& config, UserFile& file, const std::string& path);
// put once the user said yes to its first question: the copies, and the question when a
// remote copy is newer.
RunEnd put_confirmed(UserFile& file, const ConsoleStreams& console = standard_console());

}  // namespace vornik

#endif  // VORNIK_APP_FILE_COMMANDS_H
