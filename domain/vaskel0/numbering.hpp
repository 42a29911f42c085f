// VASKEL0's two numberings of the knots and the bandwidth of a numbering.
//
// KG has two layers: layer 1 the knot codes, layer 2 the label that the
// current numbering gives each knot (0: not numbered). A numbering labels the
// knots with a non-zero code 1, 2, 3, ... in the order of its scan.
#pragma once

#include <cstdint>

#include "grid.hpp"

namespace vaskel0 {

using KnotArray = suite::GridArray<std::int32_t, 2>;

// FLAG = 1 when row I lies outside 1..NR or column J outside 1..NC, else 0.
void CHKIJ(std::int32_t NR, std::int32_t NC, std::int32_t I, std::int32_t J,
           std::int32_t& FLAG);

// Numbering 1: the interior knots (rows 2..NROWS-1, columns 2..NCOLS-1), row
// by row; the first and last row and column are left as they are.
void number_interior_by_rows(KnotArray& KG);

// Numbering 2: all knots, column by column.
void number_all_by_columns(KnotArray& KG);

// The largest label difference between two labelled 8-neighbours.
std::int32_t bandwidth(const KnotArray& KG);

}  // namespace vaskel0
