// What the flow-point programs (VASKEL1, VASKEL2) leave behind: the flux
// list FLOFLX.AUX, the basin file TEMEL1.AUX in its flag-1 form with the
// boundary field, and the pieces of their diagnostics in OPIS.AUX.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "domain_records.hpp"
#include "files.hpp"

namespace suite {

// One record of the flux list: the knot and its signed flux (positive: an
// inflow into the basin).
struct FluxEntry {
  std::int32_t row = 0;
  std::int32_t col = 0;
  float flux = 0.0f;
};

// Fluxes so large that a knot's sum leaves the 32-bit reals would write a
// boundary field of asterisks: a fatal error naming the inputs (for example
// "ADJUST.AUX"), before any output is written.
void require_finite_field(const GridArray<float, 1>& FIELD, std::string_view inputs);

// Creates FLOFLX.AUX with one (2I4,E12.4) record per entry, in order.
void write_flux_list(std::span<const FluxEntry> entries);

// Reads the three basin parameters T1, T2, XL from the first record of
// TEMEL1.AUX (free format) and replaces the file with its flag-1 form:
// (3E12.4,I4) with the parameters and the flag 1, then the boundary field
// row by row in (10E10.4). The old file stays in place until the new one is
// complete, so a failure on the way never loses it.
void rewrite_basin_file(const GridArray<float, 1>& FIELD);

// Creates OPIS.AUX and writes the error-index line that begins every report
// of VASKEL1 and VASKEL2: (" The value of the error index: ",I3,/).
OutputFile begin_diagnosis(std::int32_t ERRIDX);

// One layer of the knot array (1 codes, 3 walk marks) as a mosaic dump, one
// (80I1) write per grid row; a value outside 0..9 prints as "*".
void dump_layer(RecordSink& sink, const KnotArray& kg, int layer);

// One layer of the knot array as integer fields, one write per grid row in
// the given layout, e.g. (10I4): ten values to a line, every grid row
// starting a new line.
void dump_layer_fields(RecordSink& sink, const KnotArray& kg, int layer,
                       std::string_view layout);

// The knot codes with every numerical knot shown as "*": the code 10 is put
// into layer 1 on every knot whose layer-2 mark is not 0, then layer 1 is
// dumped. Layer 1 keeps the 10s afterwards (a report ends the run).
void dump_numerical_knots(RecordSink& sink, KnotArray& kg);

// Texts that the reports of VASKEL1 and VASKEL2 share:
// (" must be surrounded by numerical knots denoted by  an asterix.",/), then
// the knot codes with every numerical knot shown as "*";
void write_needs_numerical_knots(RecordSink& sink, KnotArray& kg);
// (" And look at the unsuccessful try!",/), which stands before a dump.
void write_unsuccessful_try(RecordSink& sink);

// Closes OPIS.AUX, writes (/) and the program's line that sends the user to
// "ANALYSIS.AUX" on the console, and ends the program with status 0.
[[noreturn]] void finish_diagnosis(OutputFile& opis,
                                   std::string_view console_line);

}  // namespace suite
