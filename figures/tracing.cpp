/*
 * The mark array serves as its own work list: an outer loop scans it for a start, an inner loop
 * walks from knot to knot. Each inner pass clears one mark, so the tracing must end.
 */
#include "tracing.hpp"

namespace suite::figures {

namespace {

struct Knot {
  std::int32_t I = 0;
  std::int32_t J = 0;
};

}  // namespace

template <class T>
void trace_marked_knots(PlotFile& plot, KnotMarks<T>& BMARK) {
  const std::int32_t NROWS = GRIDDIM.NROWS;
  const std::int32_t NCOLS = GRIDDIM.NCOLS;
  auto marked = [&](std::int32_t I, std::int32_t J) {
    // The range tests come first because IND1 is flat: column NCOLS + 1 of row 1 would read knot
    // (2,1).
    return I >= 1 && I <= NROWS && J >= 1 && J <= NCOLS && BMARK(IND1(I, J)) != 0;
  };
  auto move_to = [&](Knot k) { plot.move(knot_coord(k.I), knot_coord(k.J)); };
  auto draw_to = [&](Knot k) { plot.draw(knot_coord(k.I), knot_coord(k.J)); };

  // Marks are only ever cleared, so the knots before the last start stay
  // unmarked: each scan may go on from there instead of from (1, 1).
  std::int32_t cell = 1;
  for (;;) {
    while (cell <= GRIDDIM.NCELLS && BMARK(cell) == 0) ++cell;
    if (cell > GRIDDIM.NCELLS) return;
    // Inverts IND1: with 5 columns, cell 8 gives row 7 / 5 + 1 = 2 and column 7 % 5 + 1 = 3.
    Knot current{(cell - 1) / NCOLS + 1, (cell - 1) % NCOLS + 1};
    move_to(current);
    for (;;) {
      Knot list[4];
      int n = 0;
      const Knot around[4] = {{current.I - 1, current.J},
                              {current.I, current.J - 1},
                              {current.I, current.J + 1},
                              {current.I + 1, current.J}};
      for (const Knot& k : around)
        if (marked(k.I, k.J)) list[n++] = k;
      // Cleared before stepping on, or the next knot would find this one marked and turn back.
      BMARK(IND1(current.I, current.J)) = 0;
      if (n == 0) break;
      if (n == 1) {
        draw_to(list[0]);
      } else {
        for (int k = 0; k < n; ++k) {
          move_to(current);
          draw_to(list[k]);
        }
      }
      current = list[n - 1];
    }
  }
}

template void trace_marked_knots(PlotFile&, KnotMarks<std::int16_t>&);
template void trace_marked_knots(PlotFile&, KnotMarks<std::int32_t>&);

}  // namespace suite::figures
