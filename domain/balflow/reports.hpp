// What BALFLOW leaves after the chaining: the boundary field in TEMEL2.AUX,
// or one of three diagnoses in OPIS.AUX with the console line that sends the
// user to "ANALYSIS.AUX". Each report ends the run with status 0.
#pragma once

#include <cstdint>

#include "run_state.hpp"

namespace suite::balflow {

// TEMEL2.AUX: (10I4) with 1, then the field row by row in (10E10.4). A field
// value that is not a finite 32-bit real (flows too large to add up) is
// fatal before the file is created.
void write_boundary_field(const BalflowRun& run);

// An end knot of a part without any code-3 knot among its eight neighbours.
[[noreturn]] void report_end_knot(const BalflowRun& run, Knot end_knot);

// No other part starts or ends at the end knot E where the open boundary
// goes on: the table of all parts' end knots.
[[noreturn]] void report_end_points(const BalflowRun& run, Knot E);

// A failed walk from the end knot of part K (the part met last, when the
// walk failed while exploring after a success), or a walk from part K's end
// knot that led to a part already laid: that knot, the start knot of the
// part after K, and the walk marks.
[[noreturn]] void report_walk(const BalflowRun& run, std::int32_t K);

}  // namespace suite::balflow
