// Fatal errors and the end of a program.
//
// Every program names itself once at start; a fatal error then writes one
// report to standard error (program, error number, text, operation, file),
// closes what is open and ends with exit status 1. A normal end goes through
// end_program so that the console owes no line end.
#pragma once

#include <source_location>
#include <string_view>

namespace suite {

// Error numbers of the fatal error reports.
enum class Fault : int {
  file_missing = 1,     // a required file could not be opened
  file_exists = 2,      // an output file already exists
  end_of_file = 3,      // a read needed a record and none was left
  malformed = 4,        // a malformed number or value
  index_range = 5,      // an array or substring index out of bounds
  overflow = 6,         // a 32-bit overflow or a narrowing that does not fit
  grid_dims = 7,        // grid dimensions outside 1..5000 knots
  write_failed = 8,     // the operating system refused a write
  delete_failed = 9,    // a file could not be deleted or replaced
  capacity = 10,        // input beyond a fixed capacity of the program
  bad_input = 11,       // input the program cannot work with
  keyboard_end = 12,    // the keyboard gave no more lines
};

// Called first in main, before any file is opened: names the program and
// puts /dev/null in place of a closed standard input, output or error.
void set_program_name(std::string_view name);
std::string_view program_name();

// Writes the report and ends the program with status 1. Text, operation and
// file lose their control bytes, as outside text on the screen does.
[[noreturn]] void fatal(Fault number, std::string_view text,
                        std::string_view operation = {},
                        std::string_view file = {});

// A failed run-time check of a guarded program: names the source line.
[[noreturn]] void fatal_check(
    Fault number, std::string_view what,
    const std::source_location& where = std::source_location::current());

// Ends the program normally: closes the console line, flushes, exits.
[[noreturn]] void end_program(int status = 0);

// Hooks run before any exit (console line end, screen reset, temporary
// files). Registered by the library pieces themselves.
using ExitHook = void (*)();
void add_exit_hook(ExitHook hook);
void run_exit_hooks();

// True once a fatal error has begun to end the program: its exit hooks
// tell an end on a fatal error from a normal end.
bool ending_by_fatal_error();

}  // namespace suite
