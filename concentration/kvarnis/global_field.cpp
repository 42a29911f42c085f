/*
 * Loads an optional mean field from disk and evaluates it between the grid knots. Clearing and
 * reading work on the grid size held in GRIDDIM, which must be set beforehand. A caller tests a
 * position with inside_frame before passing it to global_at, which makes no range check of its
 * own.
 */
#include "global_field.hpp"

#include <optional>

#include "checked.hpp"
#include "files.hpp"
#include "mosaic.hpp"
#include "records.hpp"

namespace kvarnis {

using suite::GRIDDIM;
using suite::IND1;

void clear_global_field(GlobalField& GFIELD) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) GFIELD(IND1(I, J)) = 0.0f;
}

FieldReading read_global_field(GlobalField& GFIELD) {
  std::optional<suite::InputFile> meanfi = suite::InputFile::try_open("MEANFI.DAT");
  if (!meanfi) return FieldReading::absent;
  float unused1 = 0.0f;
  float unused2 = 0.0f;
  // Read only to move past the first record.
  suite::read_or_fail(*meanfi, "(10E10.4)", {unused1, unused2});
  if (suite::read_real_field(*meanfi, GFIELD) != suite::ReadStatus::ok)
    return FieldReading::incorrect;
  meanfi->close();
  return FieldReading::read;
}

bool inside_frame(float X, float Y) {
  return X >= 1.0f && X <= static_cast<float>(GRIDDIM.NROWS) && Y >= 1.0f &&
         Y <= static_cast<float>(GRIDDIM.NCOLS);
}

float global_at(const GlobalField& G, float X, float Y) {
  // Coordinates are at least 1 here, so truncation gives the knot at or below the datum.
  const std::int32_t I = suite::trunc_int(X);
  const std::int32_t J = suite::trunc_int(Y);
  const float FI = X - static_cast<float>(I);
  const float FJ = Y - static_cast<float>(J);
  // On the last row FI is 0 and on the last column FJ is 0: the terms they
  // carry vanish, and the knots beyond the grid are not read.
  const bool next_row = I < GRIDDIM.NROWS;
  const bool next_col = J < GRIDDIM.NCOLS;
  const float G00 = G(IND1(I, J));
  const float G10 = next_row ? G(IND1(suite::add(I, 1), J)) : 0.0f;
  const float G01 = next_col ? G(IND1(I, suite::add(J, 1))) : 0.0f;
  const float G11 =
      next_row && next_col ? G(IND1(suite::add(I, 1), suite::add(J, 1))) : 0.0f;
  // Knots G00 = 2, G10 = 4, G01 = 3, G11 = 9 give A1 = 2, A2 = 1, A3 = 4; with FI = 0.5 and FJ =
  // 0.25 the result is 2 + 0.5 + 1 + 0.25 = 3.75.
  const float A1 = next_row ? G10 - G00 : 0.0f;
  const float A2 = next_col ? G01 - G00 : 0.0f;
  const float A3 = next_row && next_col ? ((G00 + G11) - G01) - G10 : 0.0f;
  return ((G00 + FI * FJ * A3) + FI * A1) + FJ * A2;
}

}  // namespace kvarnis
