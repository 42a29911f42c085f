/*
 * Holds the one shared set of grid dimensions and turns a 1-based row and column into a 1-based
 * flat position. Until set_grid_dims has run, NCOLS and NCELLS are 0 and all three functions
 * return plain J.
 */
#include "grid.hpp"

#include <string>

namespace suite {

GridDim GRIDDIM;

void set_grid_dims(std::int32_t nrows, std::int32_t ncols, std::string_view file) {
  // The product is taken in 64 bits because two large dimensions would overflow 32; after this
  // check NCELLS fits.
  if (nrows < 1 || ncols < 1 ||
      std::int64_t{nrows} * std::int64_t{ncols} > MAX_KNOTS)
    fatal(Fault::grid_dims,
          "grid of " + std::to_string(nrows) + " rows and " +
              std::to_string(ncols) +
              " columns: each dimension must be at least 1 and the grid at "
              "most 5000 knots",
          "read grid dimensions", file);
  GRIDDIM.NROWS = nrows;
  GRIDDIM.NCOLS = ncols;
  GRIDDIM.NCELLS = nrows * ncols;
}

std::int32_t IND1(std::int32_t I, std::int32_t J, const SrcLoc& where) {
  // With 3 rows and 4 columns, (2, 3) gives 1 * 4 + 3 = 7, then 19 in layer 2 and 31 in layer 3.
  return narrow<std::int32_t>(
      (std::int64_t{I} - 1) * GRIDDIM.NCOLS + std::int64_t{J}, where);
}
std::int32_t IND2(std::int32_t I, std::int32_t J, const SrcLoc& where) {
  return narrow<std::int32_t>(
      std::int64_t{IND1(I, J, where)} + GRIDDIM.NCELLS, where);
}
std::int32_t IND3(std::int32_t I, std::int32_t J, const SrcLoc& where) {
  return narrow<std::int32_t>(
      std::int64_t{IND1(I, J, where)} + 2 * std::int64_t{GRIDDIM.NCELLS}, where);
}

}  // namespace suite
