// The coastline walk: a path over 4-neighbour knots from a start knot to a
// target, the knots stepped on marked in layer 3 of the knot array.
//
// The machinery is shared by VASKEL1, VASKEL2 and BALFLOW; what differs is
// passed in as WalkRules. Each step scans the neighbours of the current knot
// in the fixed order (row-1), (col-1), (col+1), (row+1): a neighbour that
// passes the target test ends the scan at once (whatever its code and mark);
// otherwise it is a candidate when it lies in the grid, is not marked as
// walked and has a code the walk may step on. A knot with several candidates
// is stored in the first-in first-out branch queue once per candidate beyond
// the first (20 entries; further stores are dropped); the walk steps on the
// first candidate and marks it. At a dead end it takes the next unread queue
// entry (the progress record is written) or fails: branches exhausted.
//
// Reaching the target with no branch waiting ends the walk. Otherwise a
// sentinel (-1,-1) is queued behind the waiting entries (in the 21st slot at
// most; a further sentinel finding all 21 slots taken is dropped, it could
// never be read), the walk goes back to the entry read last (the first one
// when none was read) and the steps start again with a fresh allowance; it
// ends with success at the step after the sentinel is read. A phase of 500
// steps without an end fails: steps exhausted.
//
// The walk writes nothing but the progress records: each caller writes its
// own failure records and diagnostics.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "domain_records.hpp"

namespace suite {

inline constexpr std::int32_t WALK_QUEUE = 20;      // branch entries
inline constexpr std::int32_t WALK_STEPS = 500;     // steps per phase
inline constexpr std::int32_t WALK_CANDIDATES = 15; // candidate list places

enum class WalkResult { success, branches_exhausted, steps_exhausted };

// One program's rules of the walk.
struct WalkRules {
  // Codes (layer 1) of the knots the walk may step on: code_min..code_max.
  std::int32_t code_min = 2;
  std::int32_t code_max = 2;
  // Walk marks (layer 3) of the knots skipped as walked: skip_min..skip_max.
  std::int32_t skip_min = 1;
  std::int32_t skip_max = 1;
  // The mark given to a knot stepped on.
  std::int32_t mark = 1;
  // The target test, made first for every neighbour (also outside the grid).
  // It may depend on state that on_reach changes (BALFLOW's current part).
  std::function<bool(Knot)> is_target;
  // Called with the neighbour that passed the target test, before the rule
  // for a reached target; may be empty.
  std::function<void(Knot)> on_reach;
  // Called at step 2 of every phase (VASKEL1 clears the target's mark);
  // may be empty.
  std::function<void()> at_step_two;
  // Called each time a queue entry is read at a dead end (the progress
  // record on the console); may be empty.
  std::function<void()> progress;
};

// What the walk ended with, and its state at the end (for tests and reports).
struct WalkOutcome {
  WalkResult result = WalkResult::success;
  std::int32_t NQUEUE = 0;   // entries stored (sentinels included)
  std::int32_t NREAD = 0;    // entries read
  std::int32_t ISTEP = 0;    // step of the current phase at the end
  std::int32_t reached = 0;  // how often the target was reached
  std::int32_t reads = 0;    // queue entries read at dead ends
  Knot current;              // CURROW, CURCOL at the end
};

// Walks from start (already marked by the caller as its program wants).
WalkOutcome coastline_walk(KnotArray& kg, Knot start, const WalkRules& rules);

// The progress record of VASKEL1 and VASKEL2 on the console:
// (/,1X,"Traying to connect boundary points.").
void say_traying_to_connect();
// BALFLOW's progress record: (/,1X,"Trying to connect boundary points").
void say_trying_to_connect();
// The two console records of VASKEL1 and BALFLOW when the boundary does not
// connect: (/," Points of the open boundary and flow points are not") and
// (" connected by the basin boundary around both sides.").
void say_not_connected();

// VASKEL1: steps on code 2 or more, skips mark 1, marks 1, the target is the
// flow point, whose mark is cleared at step 2; progress on the console.
WalkRules vaskel1_walk_rules(KnotArray& kg, Knot target);

// VASKEL2: steps on code 2 only, skips marks 1 and 2, marks 2, the target is
// flow point k and keeps its mark; progress on the console.
WalkRules vaskel2_walk_rules(Knot target);

// BALFLOW: steps on code 2, skips marks 1 and 2, marks 2. The target is the
// start or end knot of any part other than K (parts 1..NPARTS in order, start
// before end); when reached, that knot becomes the meeting knot and gets
// mark 1, and its part becomes K, so the target test changes with it.
struct BalflowChain {
  std::int32_t K = 0;  // the current part, replaced when a part is met
  Knot meeting;        // the knot where the walk met the next part
};
WalkRules balflow_walk_rules(KnotArray& kg, const PartTable& parts,
                             BalflowChain& chain);

}  // namespace suite
