// Tracing of marked knots into lines: the numerical boundary of both
// plotting programs, whose knots are marked beforehand (from MOSAIC.AUX or
// from the wet mask).
//
// A trace starts with a move to the first marked knot in row order; from the
// current knot it looks at the marked knots among (I-1,J), (I,J-1), (I,J+1),
// (I+1,J) in this order (positions off the grid count as unmarked) and
// clears the current knot's mark. One neighbour: a draw to it, and it goes
// on from there. None: the trace ends and the next starts from a new scan.
// Several: a move to the current knot and a draw to each of them in list
// order, and it goes on from the last one; the others keep their marks.
// When the tracing ends every mark is clear.
#pragma once

#include <cstdint>

#include "grid.hpp"
#include "plotfile.hpp"

namespace suite::figures {

// One mark per knot in the flat layout of IND1: 1 marked, 0 not.
template <class T>
using KnotMarks = GridArray<T, 1>;

// Traces the marks of the knots of GRIDDIM (16-bit or 32-bit marks).
template <class T>
void trace_marked_knots(PlotFile& plot, KnotMarks<T>& BMARK);

extern template void trace_marked_knots(PlotFile&, KnotMarks<std::int16_t>&);
extern template void trace_marked_knots(PlotFile&, KnotMarks<std::int32_t>&);

}  // namespace suite::figures
