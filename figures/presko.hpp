// Starting PRESKO, the program of the suite that lets the user place the
// legend, and waiting until it ends.
//
// The command line "PRESKO.EXE 13" (or 11, or 06) goes to the command
// interpreter, as one argument after "/c": the interpreter is the program
// that COMSPEC names when COMSPEC holds an absolute path, else command.com
// from the search path (PATH). Where neither is there, PRESKO.EXE itself is
// started from the search path with its argument. No shell ever reads the
// command line, and the search looks in the absolute directories of PATH
// only, never in the working directory: empty, "." and other relative
// entries of PATH are passed over, and a relative COMSPEC counts as unset.
//
// The program that started it sits the interrupt keys out: SIGINT and SIGQUIT
// are ignored while the child runs, as a caller of system() does, so an
// interrupt typed then ends the child alone. The child starts with the
// dispositions the caller had before and inherits no open file but the
// console (descriptors 0 to 2).
//
// Whatever the child does or returns is not looked at: one that cannot be
// started, fails or is killed goes unnoticed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace suite::figures {

inline constexpr std::string_view PRESKO_PROGRAM = "PRESKO.EXE";

// The interpreter's option that runs the command line after it and ends.
inline constexpr std::string_view INTERPRETER_RUN = "/c";

// Flushes the console and runs the command line made of argv's words
// (joined by blanks) through the command interpreter or, where none is found,
// starts argv[0] from PATH with the words that follow; waits until it ends
// and ignores its result. An empty argv starts nothing.
void run_and_wait(const std::vector<std::string>& argv);

// PRESKO.EXE with its numbered argument ("13", "11", "06").
void run_presko(std::string_view argument);

}  // namespace suite::figures
