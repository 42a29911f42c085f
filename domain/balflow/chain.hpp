// The chain of the open-boundary parts round the basin and the boundary
// field along it: each part carries the running flow of the parts before it
// plus its own flow, spread by its profile and copied to the knots on both
// sides; the next part is the one that starts or ends where the open
// boundary goes on, or the one a coastline walk meets where it ends, the
// walked coast carrying the running flow.
#pragma once

#include <cstdint>

#include "part_profile.hpp"
#include "run_state.hpp"

namespace suite::balflow {

// FLOWPROF: the profile of a part of N knots. Kind 3: P(1) = P(N) = 0 and a
// middle span of M = N - IE(2) - IE(1) knots, beginning after the first
// IE(1), carrying one cosine wave plus R (with R = -1 from 0 down to -2 and
// back). Any other kind: PROFIL's half-cosine (kind 2) or straight line
// (kind 1) from 0 to 1. A span of one knot or less has no wave: for kind 3
// every knot takes 0, a single span knot cos(0) + R.
void FLOWPROF(std::int32_t N, std::int32_t KIND, const EndCounts& IE,
              ProfileArray& P, float R);

// The NPARTS chain steps from part 1; a failure ends the run with its
// report in OPIS.AUX. A step before the last that would go on to a part
// already laid fails too: after a direct match with the end-point table,
// after a walk with the walk report of the walk from that step's end knot.
void chain_parts(BalflowRun& run);

}  // namespace suite::balflow
