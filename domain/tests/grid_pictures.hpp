// Small grids for the tests of the domain pieces, drawn as rows of digits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "domain_records.hpp"

namespace suite::testing {

using Rows = std::vector<std::string>;

// A knot array whose grid and layer 1 come from the picture (one digit per
// knot); layers 2 and 3 start at 0.
inline std::unique_ptr<KnotArray> grid_from(const Rows& codes) {
  auto kg = std::make_unique<KnotArray>();
  const auto nrows = static_cast<std::int32_t>(codes.size());
  const auto ncols = static_cast<std::int32_t>(codes.front().size());
  set_grid_dims(nrows, ncols, "test grid");
  for (std::int32_t i = 1; i <= nrows; ++i)
    for (std::int32_t j = 1; j <= ncols; ++j)
      kg->at(1, i, j) = codes[static_cast<std::size_t>(i - 1)]
                             [static_cast<std::size_t>(j - 1)] - '0';
  return kg;
}

// One layer as a picture (values 0..9, anything else as '*').
inline Rows picture(const KnotArray& kg, int layer) {
  Rows rows;
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i) {
    std::string r;
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j) {
      const std::int32_t v = layer == 1   ? kg.code(i, j)
                             : layer == 2 ? kg.num(i, j)
                                          : kg.mark(i, j);
      r += v >= 0 && v <= 9 ? static_cast<char>('0' + v) : '*';
    }
    rows.push_back(r);
  }
  return rows;
}

}  // namespace suite::testing
