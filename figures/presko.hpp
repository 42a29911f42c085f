// Starting PRESKO, the program of the suite that lets the user place the
// legend, and waiting until it ends.
//
// PRESKO.EXE is started directly from an argument vector, never through a
// shell, and is looked up in the absolute directories of the search path
// (PATH) only, never in the working directory: empty, "." and other
// relative entries of PATH are passed over. Whatever PRESKO does or returns
// is not looked at: a PRESKO that cannot be started, fails or is killed goes
// unnoticed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace suite::figures {

inline constexpr std::string_view PRESKO_PROGRAM = "PRESKO.EXE";

// Flushes the console, starts argv[0] (a file name looked up in the absolute
// directories of PATH) with the arguments that follow, waits until it ends
// and ignores its result.
void run_and_wait(const std::vector<std::string>& argv);

// PRESKO.EXE with its numbered argument ("13", "11", "06").
void run_presko(std::string_view argument);

}  // namespace suite::figures
