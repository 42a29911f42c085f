/*
 * Visits the cells in row order, keeps those mixed_cell accepts and tests their four sides with
 * is_wet; GRIDDIM must already fit the mask.
 */
#include "wet_edges.hpp"

namespace suite::field {

namespace {
bool is_wet(const WetMask& wet, std::int32_t I, std::int32_t J) {
  return wet(IND1(I, J)) != 0;
}
}  // namespace

bool mixed_cell(const WetMask& wet, std::int32_t I, std::int32_t J) {
  // The sum is the number of wet corners only while the mask holds just 0 and 1.
  const std::int32_t corners = wet(IND1(I, J)) + wet(IND1(add(I, 1), J)) +
                               wet(IND1(I, add(J, 1))) +
                               wet(IND1(add(I, 1), add(J, 1)));
  return corners == 2 || corners == 3;
}

std::vector<Edge> wet_edges(const WetMask& wet) {
  std::vector<Edge> edges;
  // Both loops stop one short so that I + 1 and J + 1 stay on the grid.
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS - 1; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS - 1; ++J) {
      if (!mixed_cell(wet, I, J)) continue;
      for (std::int32_t R : {I, I + 1})
        if (is_wet(wet, R, J) && is_wet(wet, R, J + 1))
          edges.push_back({R, J, R, J + 1});
      for (std::int32_t C : {J, J + 1})
        if (is_wet(wet, I, C) && is_wet(wet, I + 1, C))
          edges.push_back({I, C, I + 1, C});
    }
  return edges;
}

}  // namespace suite::field
