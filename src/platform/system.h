// Process-level services of the host: the command processor, the console window, the
// program's output, the running executable's path and the conversion of text to UTF-16.
#ifndef VORNIK_PLATFORM_SYSTEM_H
#define VORNIK_PLATFORM_SYSTEM_H

#include <string>

namespace vornik::platform {

// Runs one command line through the command processor and waits for it (the C run-time's
// system). Win32: cmd.exe. POSIX stand-in: /bin/sh -c. Returns system's result.
int run_command(const std::string& command_line);

// Runs the editor and waits for it. The editor and its options are command-line text of the
// user's own, read as the command processor reads it; the path follows after a blank as
// exactly one argument, byte for byte, of which nothing is interpreted. Win32: an editor that
// is the full path of an .exe or .com file, with options that hold nothing for cmd to
// expand or redirect, is started directly, the path quoted for the program's own reading;
// any other goes through cmd as `editor options "%VRN_EDIT_PATH%"`, the variable set to the
// path (cmd expands a variable once and never looks into its value again). POSIX stand-in:
// sh reads `editor options 'path'`. Returns the editor command's result.
int run_editor(const std::string& editor, const std::string& options, const std::string& path);

// The command processor's "pause": asks for a key press and waits for it. The POSIX stand-in
// prints "Press any key to continue . . . " and reads one byte of standard input, returning at
// once at the end of input.
void pause();

// Hides and shows the process's console window; nothing happens when there is none (and
// always on the POSIX stand-in).
void hide_console_window();
void show_console_window();

// True when standard error, or standard input, is a console (Win32: GetConsoleMode succeeds
// on its handle; POSIX: isatty).
bool error_output_is_console();
bool input_is_console();

// Whether the console window goes away when this run ends, so that what the run printed is
// gone with it: on Windows, no other process is attached to the console (a run started from
// an Explorer menu entry or by a double-click, not from a prompt) and the window is visible,
// and standard input is that console. Never on the POSIX stand-in.
bool console_closes_at_exit();

// The folder of the running executable, ending in a backslash, in the program's text (the
// POSIX stand-in: its host folder, each '/' as a backslash); empty when it cannot be told.
std::string program_folder();

// Full path of the running executable, as GetModuleFileNameW reports it into a buffer of
// 260 code units. False when the path did not fit and was cut short.
bool executable_path(std::u16string& path);

// The program's text to UTF-16 (Win32: from UTF-8, platform/unicode.h), into a buffer of 260
// code units terminator included. False when the text does not fit. The POSIX stand-in's text
// is the host's bytes: read as UTF-8 where they are valid UTF-8; otherwise every byte becomes
// the code unit of the same value.
bool text_to_wide(const std::string& text, std::u16string& wide);

// Makes the standard output and error streams (std::cout, std::cerr) write the program's
// text as the host shows it. Win32: to a console as UTF-16 (WriteConsoleW), so that every
// name shows whatever the console's code page; redirected to a file or pipe, in the ANSI
// code page, where a character it lacks becomes "?". POSIX stand-in: bytes as they are.
void prepare_standard_output();

// From now on standard output, when it goes to a file or pipe, gets the program's text as
// UTF-8 instead of the ANSI code page: for output that scripts read (JSON). A console still
// gets UTF-16. Nothing on the POSIX stand-in, whose text is bytes already.
void use_utf8_for_redirected_output();

// Ends the process with the exit code, flushing the C streams as a normal exit does.
[[noreturn]] void end_process(int code);

}  // namespace vornik::platform

#endif  // VORNIK_PLATFORM_SYSTEM_H
