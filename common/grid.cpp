/*
 * Holds the one shared GRIDDIM, which the position functions and the row walks read at each call,
 * so it must be set before they are used.
 */
#include "grid.hpp"

#include <string>

namespace suite {

GridDim GRIDDIM;

void set_grid_dims(std::int32_t nrows, std::int32_t ncols, std::string_view file) {
  // Multiplied in 64 bits, so huge dimensions cannot overflow before the limit is tested.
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

}  // namespace suite
