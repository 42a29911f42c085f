// Numerical knots and edge marks in layer 2 of the knot array.
//
// A numerical knot is a non-zero knot of rows 3..NROWS-2 and columns
// 3..NCOLS-2 whose 5x5 square holds no code-0 knot; when OPIER.AUX can be
// opened, all eight of its neighbours must also have code 1. A numerical knot
// with a non-numerical knot among its eight neighbours is an edge knot.
// Layer 2 gets 0 (not numerical), 1 (interior) or 2 (edge).
#pragma once

#include "domain_records.hpp"

namespace suite {

// LOPIER: true when OPIER.AUX can be opened as an existing file (it is closed
// again at once; its content is not read).
bool probe_opier();

// Marks layer 2 from layer 1. Layer 2 must be 0 everywhere beforehand.
void mark_numerical_knots(KnotArray& kg, bool LOPIER);

}  // namespace suite
