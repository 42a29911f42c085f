// The question whether to abort, asked in an interactive run when the
// balance changes the flows by more than 25 %, and the abort itself, which
// hands the domain back to the user.
#pragma once

#include <string>
#include <vector>

namespace suite::balflow {

// The ten lines of 59 characters of the info box, rows 7 to 16 from the top.
std::vector<std::string> abort_box_lines();

// Asks the question: on the console alone, or, when CORRECT.AUX was applied,
// below the info box on a cleared screen in the colours of INDCOL.DAT (a
// missing INDCOL.DAT ends the program there, status 0). True unless the
// answer is "N" or "n".
bool user_aborts(bool LCORR);

// The abort: the first three records of DOMAIN.AUX saved in NOVI.BAU and
// DOMAIN.AUX deleted; when FLOFLX.AUX exists, its flows listed in m^3/s
// (grid step from ADJUST.AUX, layer thickness from SLOJ.AUX); the sign line
// and the ENTER pause; the end of the program, status 0.
[[noreturn]] void abort_processing();

}  // namespace suite::balflow
