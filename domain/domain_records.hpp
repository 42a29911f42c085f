// Records shared by the domain programs (VASKEL1, VASKEL2, BALFLOW):
// the three-layer knot array KG, the open-boundary parts of REST.AUX, the
// flow points of ADJUST.AUX and FLOWCON.AUX, and the readers of those files.
//
// Rows and columns count from 1. A knot outside the grid has no code and no
// marks: the safe accessors of KnotArray read it as 0 and never write it.
#pragma once

#include <cstdint>
#include <string_view>

#include "checked.hpp"
#include "grid.hpp"
#include "freeformat.hpp"  // the common record reader and writer

namespace suite {

inline constexpr std::int32_t MAX_PARTS = 10;        // REST.AUX records read
inline constexpr std::int32_t MAX_FLOW_POINTS = 9;   // continuous inflow included
inline constexpr std::int32_t POINT_GROUPS = 10;     // counts C1..C10 of ADJUST.AUX

// A knot of the grid (or the sentinel (-1,-1) of the walk's queue).
struct Knot {
  std::int32_t row = 0;
  std::int32_t col = 0;
  friend bool operator==(const Knot&, const Knot&) = default;
};

// True when the knot lies in rows 1..NROWS and columns 1..NCOLS.
inline bool in_grid(std::int32_t row, std::int32_t col) {
  return row >= 1 && row <= GRIDDIM.NROWS && col >= 1 && col <= GRIDDIM.NCOLS;
}
inline bool in_grid(Knot k) { return in_grid(k.row, k.col); }

// KG: layer 1 the knot codes, layer 2 the numerical-knot marks (0 none,
// 1 interior, 2 edge), layer 3 the walk marks; addressed with IND1..IND3.
struct KnotArray {
  GridArray<std::int32_t, 3> KG;

  // Layer 1, 2 or 3 of a knot inside the grid (checked: a knot outside the
  // grid is a fatal error; use the accessors below for probes).
  std::int32_t& at(int layer, std::int32_t row, std::int32_t col,
                   const SrcLoc& where = SrcLoc::current());

  // Probes: a knot outside the grid reads as 0. Inline, as the walks and
  // the marking probe every knot several times.
  std::int32_t code(std::int32_t row, std::int32_t col) const {  // layer 1
    return in_grid(row, col) ? KG(IND1(row, col)) : 0;
  }
  std::int32_t num(std::int32_t row, std::int32_t col) const {  // layer 2
    return in_grid(row, col) ? KG(IND2(row, col)) : 0;
  }
  std::int32_t mark(std::int32_t row, std::int32_t col) const {  // layer 3
    return in_grid(row, col) ? KG(IND3(row, col)) : 0;
  }
  std::int32_t code(Knot k) const { return code(k.row, k.col); }
  std::int32_t num(Knot k) const { return num(k.row, k.col); }
  std::int32_t mark(Knot k) const { return mark(k.row, k.col); }

  // Sets a walk mark (layer 3); a knot outside the grid is left alone.
  void set_mark(std::int32_t row, std::int32_t col, std::int32_t value) {
    if (in_grid(row, col)) KG(IND3(row, col)) = value;
  }
  void set_mark(Knot k, std::int32_t value) { set_mark(k.row, k.col, value); }

  // Sets every knot of one layer (1..3) to the value.
  void fill_layer(int layer, std::int32_t value);
};

// An open-boundary part: one REST.AUX record, plus its computed end knot.
struct OpenPart {
  std::int32_t PSROW = 0;   // start knot
  std::int32_t PSCOL = 0;
  std::int32_t PDROW = 0;   // direction
  std::int32_t PDCOL = 0;
  std::int32_t PSTEP = 0;   // grid steps between neighbouring part knots
  std::int32_t PNSTEP = 0;  // number of steps: PNSTEP + 1 knots
  float FLOW = 0.0f;        // value 7 (BALFLOW)
  float FLOW2 = 0.0f;       // value 8, without effect
  std::int32_t KIND = 0;    // value 9, profile kind (BALFLOW)
  std::int32_t PEROW = 0;   // end knot, set by compute_part_end
  std::int32_t PECOL = 0;

  Knot start() const { return {PSROW, PSCOL}; }
  Knot end() const { return {PEROW, PECOL}; }
};

struct PartTable {
  Array<OpenPart, MAX_PARTS> part;  // part(1..NPARTS)
  std::int32_t NPARTS = 0;
};

// End knot = start knot + PNSTEP x PSTEP x direction (checked arithmetic).
void compute_part_end(OpenPart& p);

// The first part other than K (parts 1..NPARTS in order) whose start or end
// knot is the given knot; 0 when there is none.
std::int32_t part_meeting(const PartTable& parts, std::int32_t K, Knot knot);

// Reads REST.AUX from an open file: up to ten records, one free-format read
// of nine values each; the end of the file ends the list (an incomplete last
// record is no part); a malformed value is fatal. End knots are not computed.
PartTable read_rest(RecordSource& rest);

// A flow point: the knot, its flux, its open-boundary part and its sign.
struct FlowPoint {
  std::int32_t FROW = 0;
  std::int32_t FCOL = 0;
  float FLUX = 0.0f;
  std::int32_t FPART = 0;
  std::int8_t FSIGN = -1;
  Knot knot() const { return {FROW, FCOL}; }
};

struct FlowTable {
  Array<FlowPoint, MAX_FLOW_POINTS> point;  // point(1..NFLOW)
  std::int32_t NFLOW = 0;
};

// ADJUST.AUX, full form, read piece by piece in file order.
struct AdjustHeader {
  std::int32_t NROWS = 0;
  std::int32_t NCOLS = 0;
  float X1 = 0.0f;  // extent along the rows; read only when asked for
  float X2 = 0.0f;
};
// Record 1 in free format: NROWS, NCOLS and, with_extent, X1 and X2.
// (A read of four values goes on to the next line when the first holds two.)
AdjustHeader read_adjust_header(RecordSource& adjust, bool with_extent);

struct AdjustCounts {
  Array<std::int32_t, POINT_GROUPS> C;  // C(1..10), point-group counts
  std::int32_t NFADJ = 0;               // flow-point records, as read
  // The number of flow-point records to read: NFADJ, or 0 when negative.
  std::int32_t flow_records() const { return NFADJ > 0 ? NFADJ : 0; }
};
// The count record: one free-format read of eleven integers.
AdjustCounts read_adjust_counts(RecordSource& adjust);

// Skips the point groups: for each group 1..10, C records (none for a count
// of 0 or less), each one free-format read of two integers and two reals.
void skip_point_groups(RecordSource& adjust, const AdjustCounts& counts);

// One flow-point record in free format: row, column, flux and, with_part,
// the part number (VASKEL2 reads only the first three). FSIGN is set to -1.
FlowPoint read_flow_point(RecordSource& adjust, bool with_part);
// The same into a point read before: a value the record leaves empty keeps
// what the point held.
void read_flow_point(RecordSource& adjust, bool with_part, FlowPoint& f);

// FLOWCON.AUX record 1: reference knot, inflow knot, inflow flux.
struct FlowconHeader {
  std::int32_t REFROW = 0;
  std::int32_t REFCOL = 0;
  std::int32_t FROW = 0;
  std::int32_t FCOL = 0;
  float INFLUX = 0.0f;
};
FlowconHeader read_flowcon_header(RecordSource& flowcon);

// Fatal error (bad input, naming the file) unless the knot lies in the grid.
void require_in_grid(Knot k, std::string_view what, std::string_view file);

}  // namespace suite
