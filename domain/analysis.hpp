// The analysis around a flow point on the coastal boundary and the files the
// two flow-point programs leave behind, shared by VASKEL1 and VASKEL2.
//
// Both programs look at the knots around a flow point in the same way: its
// coastal 4-neighbours, the numerical knots on the ring of its 5x5 square,
// the anchor knot on the water side, the far knot of the band on the ring,
// the end cap that cuts the band at the line from the point to its anchor,
// and the midpoint between point and anchor. They differ only in which codes
// count as coastal and which mark the end cap gives, so these are arguments.
//
// The knot array is the three-layer flat grid array: layer 1 the knot codes,
// layer 2 the numerical-knot marks, layer 3 the walk marks.
#pragma once

#include <cstdint>
#include <span>

#include "domain_records.hpp"
#include "files.hpp"
#include "grid.hpp"

namespace suite {

// A real grid field of one layer (the boundary field).
using RealField = GridArray<float, 1>;

// Which knot codes count as the coastal boundary around a flow point.
enum class CoastRule {
  code2_or_more,  // coastal, open boundary and any higher code (VASKEL1)
  code2_only,     // coastal knots alone (VASKEL2)
};

bool is_coast(std::int32_t code, CoastRule rule);
// A knot whose numerical-knot mark (layer 2) is not 0.
inline bool is_numerical(const KnotArray& KG, Knot k) { return KG.num(k) != 0; }

// A list of at most 15 knots (the neighbour list, the ring list); the index
// check stops a sixteenth.
class KnotList {
 public:
  static constexpr std::int32_t capacity = 15;
  void clear() { count_ = 0; }
  void append(Knot k);
  std::int32_t size() const { return count_; }
  Knot operator()(std::int32_t i) const { return {CROW(i), CCOL(i)}; }
  bool empty() const { return count_ == 0; }

 private:
  Array<std::int32_t, capacity> CROW, CCOL;
  std::int32_t count_ = 0;
};

// The flow point itself, then those of its 4-neighbours (row-1, column-1,
// column+1, row+1) that lie inside the grid and are coastal by the rule.
void neighbour_list(const KnotArray& KG, Knot point, CoastRule rule,
                    KnotList& list);

// The numerical knots on the ring of the 5x5 square around the point, row
// offset the outer loop and column offset the inner, both from -2 to 2. A
// ring of 16 numerical knots does not fit the list: fatal error.
void ring_list(const KnotArray& KG, Knot point, KnotList& ring);

// The anchor knot: the ring knot nearest to the rounded centroid of the ring
// (pushed two knots away when it lies on or next to the point), the last of
// equally near knots winning. The ring must not be empty.
Knot anchor_knot(const KnotList& ring, Knot point);

// The far knot: of the ring positions around the point that lie inside the
// grid, are coastal by the rule and carry the band mark in layer 3, the one
// farthest from the point (|DI| + |DJ|), the last in scan order of equally
// far ones. False when there is none.
bool far_knot(const KnotArray& KG, Knot point, CoastRule rule,
              std::int32_t band_mark, Knot& far);

// The end cap: the 5x5 square around the point is cleared in layer 3 and
// the knots on the far knot's side of the line from the point through the
// anchor, and on that line, get cap_mark.
void end_cap(KnotArray& KG, Knot point, Knot anchor, Knot far,
             std::int32_t cap_mark);

// The knot halfway from the point to the anchor, the fractions dropped.
Knot midpoint_knot(Knot point, Knot anchor);

// Puts the code 10 into layer 1 on every numerical knot, so that a mosaic
// dump shows them as "*".
void star_numerical_knots(KnotArray& KG);

// Creates OPIS.AUX and writes the error-index line that begins every report
// of the flow-point programs.
OutputFile begin_diagnosis(std::int32_t ERRIDX);

// One record of the flux list FLOFLX.AUX.
struct FluxEntry {
  std::int32_t row = 0;
  std::int32_t col = 0;
  float flux = 0.0f;
};

// Creates FLOFLX.AUX with one (2I4,E12.4) record per flow point.
void write_flux_list(std::span<const FluxEntry> entries);

// Reads the three basin parameters of TEMEL1.AUX and replaces the file with
// its flag-1 form: the parameters, the flag 1 and the boundary field. The old
// file stays in place until the new one is complete.
void rewrite_basin_file(const RealField& FIELD);

}  // namespace suite
