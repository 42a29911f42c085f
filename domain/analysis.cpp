/*
 * Reduces the surroundings of a flow point to a few knots and then edits the walk marks from them.
 * The list from ring_list feeds anchor_knot, whose result sets the midpoint and the dividing line
 * of end_cap, while far_knot picks the side of that line. far_knot has to run before end_cap,
 * which overwrites the marks it searches. widen_band and settle_band work on the whole grid
 * through the same marks, with 1 for a path knot and 2 for a knot added beside it.
 */
#include "analysis.hpp"

#include <cstdlib>
#include <string>

#include "errors.hpp"

namespace suite {

namespace {

bool on_ring(std::int32_t DI, std::int32_t DJ) {
  return std::abs(DI) == 2 || std::abs(DJ) == 2;
}

std::int32_t distance(Knot a, Knot b) {
  return add(std::abs(sub(a.row, b.row)), std::abs(sub(a.col, b.col)));
}

}  // namespace

bool is_coast(std::int32_t code, CoastRule rule) {
  return rule == CoastRule::code2_or_more ? code >= 2 : code == 2;
}

void KnotList::append(Knot k) {
  // The count moves only after both writes, so a failed index check leaves the list as it was.
  const std::int32_t i = add(count_, 1);
  CROW(i) = k.row;
  CCOL(i) = k.col;
  count_ = i;
}

void neighbour_list(const KnotArray& kg, Knot point, CoastRule rule,
                    KnotList& list) {
  list.clear();
  list.append(point);
  const Knot around[4] = {{sub(point.row, 1), point.col},
                          {point.row, sub(point.col, 1)},
                          {point.row, add(point.col, 1)},
                          {add(point.row, 1), point.col}};
  // The grid test comes first because a point on the edge has neighbours with no code to read.
  for (const Knot& n : around)
    if (in_grid(n) && is_coast(kg.code(n), rule)) list.append(n);
}

void ring_list(const KnotArray& kg, Knot point, KnotList& ring,
               std::string_view file) {
  ring.clear();
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      if (!on_ring(DI, DJ)) continue;
      const Knot k{add(point.row, DI), add(point.col, DJ)};
      if (!in_grid(k) || !is_numerical(kg, k)) continue;
      // Tested before the append, so that a sixteenth knot is reported with its point and not as a
      // bare index failure.
      if (ring.size() == KnotList::capacity)
        fatal(Fault::capacity,
              "all 16 knots two steps around the flow point at row " +
                  std::to_string(point.row) + ", column " +
                  std::to_string(point.col) +
                  " are numerical knots; at most 15 can be kept",
              "analyse a flow point", file);
      ring.append(k);
    }
}

Knot anchor_knot(const KnotList& ring, Knot point) {
  const std::int32_t NRING = ring.size();
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  for (std::int32_t i = 1; i <= NRING; ++i) {
    rows = add(rows, ring(i).row);
    cols = add(cols, ring(i).col);
  }
  Knot cen{round_int(static_cast<float>(rows) / static_cast<float>(NRING)),
           round_int(static_cast<float>(cols) / static_cast<float>(NRING))};
  // With the point at (10,10), a centroid of (11,10) moves out to (12,10); one exactly on the
  // point stays there.
  if (std::abs(sub(cen.row, point.row)) < 2 &&
      std::abs(sub(cen.col, point.col)) < 2) {
    cen.row = add(point.row, mul(2, sub(cen.row, point.row)));
    cen.col = add(point.col, mul(2, sub(cen.col, point.col)));
  }
  // Ring knots and centroid both lie within two rows and columns of the point, so distances stay
  // far below 50 and the first knot always replaces it.
  std::int32_t DMIN = 50;
  Knot anchor = ring(1);
  for (std::int32_t i = 1; i <= NRING; ++i) {
    const std::int32_t D = distance(cen, ring(i));
    if (D <= DMIN) {
      DMIN = D;
      anchor = ring(i);
    }
  }
  return anchor;
}

Knot midpoint_knot(Knot point, Knot anchor) {
  return {div(add(point.row, anchor.row), 2),
          div(add(point.col, anchor.col), 2)};
}

bool far_knot(const KnotArray& kg, Knot point, CoastRule rule,
              std::int32_t band_mark, Knot& far) {
  std::int32_t DMAX = 0;
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      if (!on_ring(DI, DJ)) continue;
      const Knot k{add(point.row, DI), add(point.col, DJ)};
      if (!in_grid(k) || !is_coast(kg.code(k), rule) ||
          kg.mark(k) != band_mark)
        continue;
      const std::int32_t D = std::abs(DI) + std::abs(DJ);
      if (D >= DMAX) {
        DMAX = D;
        far = k;
      }
    }
  // Ring distances run from 2 to 4, so 0 means no knot qualified, and far is then left unchanged.
  return DMAX != 0;
}

void end_cap(KnotArray& kg, Knot point, Knot anchor, Knot far,
             std::int32_t cap_mark) {
  const std::int32_t UR = sub(anchor.row, point.row);
  const std::int32_t UC = sub(anchor.col, point.col);
  const std::int32_t CR0 = sub(mul(UR, sub(far.col, point.col)),
                               mul(UC, sub(far.row, point.row)));
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      const Knot k{add(point.row, DI), add(point.col, DJ)};
      if (!in_grid(k)) continue;
      kg.set_mark(k, 0);
      const std::int32_t CR = sub(mul(UR, DJ), mul(UC, DI));
      // Equal signs mean the same side. Point (10,10), anchor (10,12) and far (8,11) give CR0 = 4;
      // row 9 gives CR = 2 and is marked, row 11 gives -2 and stays 0.
      if (mul(CR0, CR) >= 0) kg.set_mark(k, cap_mark);
    }
}

void widen_band(KnotArray& kg, std::int32_t reach, CoastRule rule) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      if (kg.mark(I, J) != 1 || !is_coast(kg.code(I, J), rule)) continue;
      for (std::int32_t DI = -reach; DI <= reach; ++DI)
        for (std::int32_t DJ = -reach; DJ <= reach; ++DJ) {
          const Knot n{add(I, DI), add(J, DJ)};
          // Path marks of 1 are kept, since later steps of the scan must still find them.
          if (in_grid(n) && kg.mark(n) <= 0) kg.set_mark(n, 2);
        }
    }
}

void settle_band(KnotArray& kg) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
      if (kg.mark(I, J) != 0) kg.set_mark(I, J, 1);
}

}  // namespace suite
