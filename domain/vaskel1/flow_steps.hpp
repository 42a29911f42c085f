// The steps of VASKEL1's work on one flow point, in the order run_flow_points
// takes them: the approach (the end of the part, the side probe, the walk,
// the band and, for an ordinary flow point, the cut of the band around it),
// then the distribution of its flux over the band and along the part. A
// failure ends the run with one of the reports in OPIS.AUX.
#pragma once

#include <cstdint>

#include "domain_records.hpp"
#include "part_profile.hpp"
#include "run_state.hpp"

namespace suite::vaskel1 {

// Walk marks of layer 3: walked or in the band; set only while widening.
inline constexpr std::int32_t MARK = 1;
inline constexpr std::int32_t MARK2 = 2;

// The end of the part the walk starts from.
enum class PartEnd { start_knot, end_knot };

// What the approach hands on to the distribution.
struct Approach {
  std::int32_t NPT = 0;  // the flow point's part
  std::int32_t D1 = 0;   // distance from the flow point to the start knot
  std::int32_t D2 = 0;   // ... and to the end knot
  PartEnd end = PartEnd::start_knot;
  Knot R0;               // the chosen end knot
  Knot inner;            // the next knot of the part, PSTEP knots inward
  std::int32_t SSTEP = 0;  // +PSTEP from the start knot, -PSTEP from the end
};

// The part, the distances and the nearer end (a tie chooses the start knot).
Approach choose_end(const Vaskel1Run& run, std::int32_t KF);

// Sets the chosen end, its inner knot and the signed step.
void set_end(const OpenPart& p, PartEnd end, Approach& a);

// From the chosen end: the marks on the inner knot, the chosen end and the
// flow point, the side probe (which may turn the signs of FLUX and FSIGN),
// the coastline walk to the flow point and the widening of the band.
// False when the walk failed (its console records are written).
bool walk_band(Vaskel1Run& run, std::int32_t KF, const Approach& a);

// The side probe: the knot PSTEP knots across the part from the chosen end,
// to the left of the direction into the part. A non-zero code there turns
// the signs of FLUX and FSIGN of the flow point; a probe outside the grid
// finds no knot and turns nothing.
void side_probe(Vaskel1Run& run, std::int32_t KF, const Approach& a);

// For an ordinary flow point: the neighbour list, the ring list, the anchor,
// the far knot, the end cap and the midpoint knot. Returns true when the band
// was cut; otherwise ERRIDX holds the error index (3, 4, 0 or -1; for 0 the
// console records are written).
bool cut_band(Vaskel1Run& run, std::int32_t KF, std::int32_t& ERRIDX);

// The whole approach to flow point KF; a failure ends the run with the
// flow-point report.
Approach approach_flow_point(Vaskel1Run& run, std::int32_t KF);

// The distribution of flow point KF's flux: the end-knot check, the
// continuous-inflow retry (at most once) and field, the profile, the band,
// the part knots and their side knots; layer 3 is cleared at the end.
// An end knot without an open-boundary neighbour ends the run with the
// end-knot report.
void distribute_flux(Vaskel1Run& run, std::int32_t KF, Approach& a);

// The knot of part NPT numbered L from the chosen end (L = 1 the chosen
// end, L = N the other end).
Knot part_knot(const OpenPart& p, const Approach& a, std::int32_t L);

// The reports in OPIS.AUX; both end the program with status 0.
// The flow-point report for ERRIDX 2, 3, 4, 0 or -1.
[[noreturn]] void report_flow_point(Vaskel1Run& run, std::int32_t KF,
                                    std::int32_t NPT, std::int32_t ERRIDX);
// The end-knot report for an end knot without an open-boundary neighbour.
[[noreturn]] void report_end_knot(Vaskel1Run& run, Knot end_knot);

// The error index shown by the end-knot report: the flow-point analysis
// never gives 1, so the line tells this report apart from the others.
inline constexpr std::int32_t END_KNOT_ERRIDX = 1;

}  // namespace suite::vaskel1
