// DORNAVE's failure path: the continuous input cannot be built.
//
// Leaves the failure marker LOSE.AUX with one integer, tells the user on the
// console, waits for ENTER and ends the program with status 0. Nothing else
// is written; ZATON.AUX is never touched. A LOSE.AUX already present is a
// fatal error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dornave {

// A console message text blank-padded to the 69 characters of its (A69)
// record (the first one is the console control character).
std::string message69(std::string_view text);

// marker: the value LOSE.AUX records (in the second run the number of
// code-4 knots counted so far, 0 before they are counted).
[[noreturn]] void continuous_input_failed(std::int32_t marker);

}  // namespace dornave
