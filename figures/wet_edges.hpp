// The wet edges of a grid: the sides of mixed cells that run between two wet
// knots. A mixed cell has the corners (I,J), (I+1,J), (I,J+1), (I+1,J+1),
// I = 1..NROWS-1, J = 1..NCOLS-1, and two or three of them wet.
//
// The cells are taken row by row (I, then J within I); each mixed cell gives
// first its sides along a row, R = I then R = I+1, from (R,J) to (R,J+1), then
// its sides along a column, C = J then C = J+1, from (I,C) to (I+1,C), each
// when both its knots are wet. A side shared by two mixed cells comes once
// for each of them; two wet knots on a cell's diagonal give no side.
#pragma once

#include <cstdint>
#include <vector>

#include "current_field.hpp"

namespace suite::field {

struct Edge {
  std::int32_t I1 = 0, J1 = 0;  // first knot (row, column)
  std::int32_t I2 = 0, J2 = 0;  // second knot
  bool operator==(const Edge&) const = default;
};

// True when the cell with lower corner (I,J) has two or three wet corners.
bool mixed_cell(const WetMask& wet, std::int32_t I, std::int32_t J);

// Every wet edge of the grid in the order above.
std::vector<Edge> wet_edges(const WetMask& wet);

}  // namespace suite::field
