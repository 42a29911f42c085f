// KVARNIS's abort offer, held when drawings of the current fields exist
// (CRTEZ.AUX): an info box of 60-character lines at column 10, rows 7 to 14,
// with three 52-character messages at column 14 inside the frame, then the
// question below it on the console. The box and its colours stay on the
// screen afterwards.
#pragma once

namespace kvarnis {

// Draws the box and asks whether to proceed; true when the user answers
// "N" or "n". A missing INDCOL.DAT ends the program here, status 0, after
// the screen has been cleared.
bool user_stops();

}  // namespace kvarnis
