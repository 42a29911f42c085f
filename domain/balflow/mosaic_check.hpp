// The domain of ADJUST.AUX against the open-boundary parts: the mosaic of
// knots, code 3 on every part knot, the end knots and the sense in which
// the flows are counted.
#pragma once

#include "run_state.hpp"

namespace suite::balflow {

// ADJUST.AUX: NROWS and NCOLS from the first record (a grid beyond 5000
// knots is fatal), the count record skipped as one line, the mosaic of knots
// into layer 1. The boundary field is set to 0 on every knot.
void read_domain(BalflowRun& run);

// Every knot of every part gets code 3; those found without it are counted
// in NINC and, once there are any, reported after each part with the total
// so far. Sets each part's end knot. A part that leaves the grid, has a
// negative number of steps or more than 5000 knots is fatal (REST.AUX).
void check_part_knots(BalflowRun& run);

// Knot L (0 to PNSTEP) of a part from its start knot: start + L x PSTEP x
// direction. For the parts check_part_knots has passed.
Knot part_knot(const OpenPart& p, std::int32_t L);

// The probe knot one step length beside the midpoint of part 1, on the side
// the part's direction turned a quarter turn points to: a land knot there
// (code 0, as a knot outside the grid counts) reverses every flow.
void orient_flows(BalflowRun& run);

}  // namespace suite::balflow
