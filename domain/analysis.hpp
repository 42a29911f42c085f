// The analysis around a flow point on the coastal boundary, shared by VASKEL1
// and VASKEL2.
//
// Both programs look at the knots around a flow point in the same way: its
// coastal 4-neighbours, the numerical knots on the ring of its 5x5 square,
// the anchor knot on the water side, the midpoint between point and anchor,
// the far knot of the band on the ring, and the end cap that cuts the band at
// the line from the point through its anchor. They also widen a walked path
// into a band the same way, only by a different reach. What differs is which
// codes count as coastal, how far the band reaches and which mark the end cap
// gives, so these are arguments.
//
// Layer 1 of the knot array holds the knot codes, layer 2 the numerical-knot
// marks, layer 3 the walk marks.
#pragma once

#include <cstdint>
#include <string_view>

#include "domain_records.hpp"

namespace suite {

// Which knot codes count as the coastal boundary around a flow point.
enum class CoastRule {
  code2_or_more,  // coastal, open boundary and any higher code (VASKEL1)
  code2_only,     // coastal knots alone (VASKEL2)
};

bool is_coast(std::int32_t code, CoastRule rule);

// A knot whose numerical-knot mark (layer 2) is not 0.
inline bool is_numerical(const KnotArray& kg, Knot k) { return kg.num(k) != 0; }

// A list of at most 15 knots (the neighbour list, the ring list).
class KnotList {
 public:
  static constexpr std::int32_t capacity = 15;
  void clear() { count_ = 0; }
  void append(Knot k);  // a sixteenth knot fails the index check
  std::int32_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Knot operator()(std::int32_t i) const { return {CROW(i), CCOL(i)}; }

 private:
  Array<std::int32_t, capacity> CROW, CCOL;
  std::int32_t count_ = 0;
};

// The flow point itself, then those of its 4-neighbours (row-1, column-1,
// column+1, row+1) that lie inside the grid and are coastal by the rule.
void neighbour_list(const KnotArray& kg, Knot point, CoastRule rule,
                    KnotList& list);

// The numerical knots on the ring of the 5x5 square around the point (the 16
// positions two knots away in row or column), row offset the outer loop and
// column offset the inner, both from -2 to 2. A ring of 16 numerical knots
// does not fit the list: a fatal error naming the point and the file.
void ring_list(const KnotArray& kg, Knot point, KnotList& ring,
               std::string_view file);

// The anchor knot: the ring knot nearest (row plus column distance) to the
// rounded centroid of the ring, the centroid first pushed to twice its offset
// when it lies on the point or next to it; of equally near knots the last in
// list order. The ring must not be empty.
Knot anchor_knot(const KnotList& ring, Knot point);

// The knot halfway from the point to the anchor, the fractions dropped.
Knot midpoint_knot(Knot point, Knot anchor);

// The far knot: of the ring positions around the point that lie inside the
// grid, are coastal by the rule and carry the band mark in layer 3, the one
// farthest from the point (|DI| + |DJ|), the last in scan order of equally
// far ones. False when there is none.
bool far_knot(const KnotArray& kg, Knot point, CoastRule rule,
              std::int32_t band_mark, Knot& far);

// The end cap: every knot of the 5x5 square around the point (the point
// included) that lies in the grid is cleared in layer 3; those on the far
// knot's side of the line from the point through the anchor, and those on
// that line, get cap_mark. When the far knot lies on the line the whole
// square gets it.
void end_cap(KnotArray& kg, Knot point, Knot anchor, Knot far,
             std::int32_t cap_mark);

// Widens the walked path into a band: every knot of layer-3 mark 1 whose code
// is coastal by the rule gives the mark 2 to each knot within reach rows and
// columns of it (reach 1: its eight neighbours; reach 2: its 5x5 block) that
// lies inside the grid and is unmarked. Knots marked 2 here do not widen in
// turn, so the band grows by one ring of that reach.
void widen_band(KnotArray& kg, std::int32_t reach, CoastRule rule);

// Gives mark 1 to every knot with a non-zero walk mark.
void settle_band(KnotArray& kg);

}  // namespace suite
