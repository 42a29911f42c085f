// The steps of a VASKEL2 run after ADJUST.AUX has been read, in the order
// main takes them: the choice of the flow points and the net-flow test, the
// analysis of each flow point, the sense of circulation, the walk from the
// start knot to each later flow point with its band, and the reports.
#pragma once

#include <cstdint>

#include "domain_records.hpp"
#include "run_state.hpp"

namespace suite::vaskel2 {

// Walk marks of layer 3: fixed marks and the settled band; walked or
// widened knots.
inline constexpr std::int32_t MARK = 1;
inline constexpr std::int32_t MARK2 = 2;

// Error indices of the reports in OPIS.AUX.
inline constexpr std::int32_t ERR_NOT_CONNECTED = 1;    // walk or end cap
inline constexpr std::int32_t ERR_NOT_SURROUNDED = 2;   // < 2 coastal neighbours
inline constexpr std::int32_t ERR_NO_NUMERICAL = 3;     // none on the ring
inline constexpr std::int32_t ERR_NUMERICAL_MID = 4;    // midpoint numerical

// ------------------------------------------------------- flow points

// Reads up to NFADJ flow-point records (row, column, flux) and accepts those
// on a knot of code 2, at most 9; a record outside the grid has no code and
// is passed over like one on a knot of another code. When a tenth record
// would be read, the notice is written and the rest is left unread.
void choose_flow_points(Vaskel2Run& run, RecordSource& adjust,
                        std::int32_t NFADJ);

// |QNET| / QABS; 0 when every accepted flux is 0 (nothing flows, so nothing
// is out of balance).
float relative_error(const Vaskel2Run& run);

// The refusal of a net flow above 5 %: the console records, LOSE.AUX with
// NROWS, end with status 0.
[[noreturn]] void refuse_net_flow(float RELERR);

// ------------------------------------------------- flow-point analysis

// The neighbour list, for flow point 1 the start knot, the ring, the anchor
// and the midpoint of flow point k, with their marks in layer 3. Returns 0,
// or the error index of the first check that failed.
std::int32_t analyse_flow_point(Vaskel2Run& run, std::int32_t k);

// ------------------------------------------------- sense of circulation

// From flow point 1 (P1), its anchor (A1) and the start knot S: the sign of
// the cross product of P1->A1 and P1->S, or when they are parallel that of
// the first water 4-neighbour of P1 off the line through S. False when
// nothing decides.
bool sense_of_circulation(const KnotArray& kg, Knot P1, Knot A1, Knot S,
                          std::int32_t& ISENSE);

// The refusal when the sense cannot be determined: the console records with
// the grid step from ADJUST.AUX record 1 (read again), LOSE.AUX with the
// grid's row and column counts, end with status 0. NROWS is the row count
// read at the start of the run.
[[noreturn]] void refuse_circulation(const Vaskel2Run& run, std::int32_t NROWS);

// ------------------------------------------------------ walk and band

// The fixed marks, the walk from S to flow point k, the widening and the end
// caps at flow point 1 and at k: layer 3 then holds the band (mark 1).
// Returns 0, or ERR_NOT_CONNECTED after its console records.
std::int32_t build_band(Vaskel2Run& run, std::int32_t k);

// FIELD gains FLUX(k) x ISENSE on the band; layer 3 is cleared.
void add_band_flux(Vaskel2Run& run, std::int32_t k);

// FLOFLX.AUX with the fluxes of the flow points, signs turned, then
// TEMEL1.AUX with the boundary field.
void write_outputs(const Vaskel2Run& run);

// ------------------------------------------------------------ reports

// The report in OPIS.AUX for flow point k and the error index (the
// not-surrounded report for 2, the main report otherwise), the console
// line, end with status 0.
[[noreturn]] void report_flow_point(Vaskel2Run& run, std::int32_t k,
                                    std::int32_t ERRIDX);

}  // namespace suite::vaskel2
