// KVARNIS's global (mean) field and the deviation of a measured datum from it.
//
// MEANFI.DAT, when present:
//
//   record 1   two reals, not used                      (10E10.4)
//   then       the real grid field: NROWS rows of NCOLS values, (10E10.4)
//              per row, ten to a line, every row starting on a new line
//
// A measured datum stands at grid coordinates (X, Y): knot (I, J) at X = I,
// Y = J. Inside the frame 1 <= X <= NROWS, 1 <= Y <= NCOLS the field is
// interpolated bilinearly from the four knots around the datum; on the last
// row or column only the knots of the grid itself are read.
#pragma once

#include <cstdint>

#include "grid.hpp"

namespace kvarnis {

// GFIELD: the global field at IND1(I, J).
using GlobalField = suite::GridArray<float, 1>;

// Sets the field to 0.0 at every knot of the grid, row by row.
void clear_global_field(GlobalField& GFIELD);

enum class FieldReading {
  absent,     // MEANFI.DAT cannot be opened: no global field
  read,       // every row read
  incorrect,  // a row malformed or missing
};

// Reads MEANFI.DAT into GFIELD. A missing or malformed record 1 is fatal;
// a bad row only gives `incorrect`, with GFIELD partly filled.
FieldReading read_global_field(GlobalField& GFIELD);

// The frame test; NaN coordinates are outside.
bool inside_frame(float X, float Y);

// GM, the field interpolated at a datum inside the frame.
float global_at(const GlobalField& GFIELD, float X, float Y);

}  // namespace kvarnis
