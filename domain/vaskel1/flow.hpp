// The second half of a VASKEL1 run, called from main after the numerical
// knots have been marked.

#pragma once

#include "run_state.hpp"

namespace suite {

// Every flow point in table order: the approach to it from the nearer end of
// its part (with the coastline walk), then the distribution of its flux over
// the band and along the part, layer 3 cleared after each. A failure
// diagnosed on the way writes OPIS.AUX and its console line and ends the
// program with status 0 (it does not return).
void run_flow_points(Vaskel1Run& run);

// After the last flow point: FLOFLX.AUX, then TEMEL1.AUX read, deleted and
// written again with flag 1 and FIELD.
void write_outputs(Vaskel1Run& run);

}  // namespace suite
