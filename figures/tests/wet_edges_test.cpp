// Mixed cells and the sides between two wet knots that they give, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wet_edges.hpp"

namespace {

using suite::field::Edge;
using suite::field::WetMask;

// Rows of '1' (wet) and '0' (dry) knots; sets the grid to their size.
WetMask grid(const std::vector<std::string>& rows) {
  suite::set_grid_dims(static_cast<std::int32_t>(rows.size()),
                       static_cast<std::int32_t>(rows[0].size()), "test");
  WetMask wet;
  std::int32_t k = 1;
  for (const auto& r : rows)
    for (char c : r) wet(k++) = c == '1' ? 1 : 0;
  return wet;
}

TEST(WetEdges, CasesCountedByHand) {
  struct C {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Edge> edges;
  };
  const std::vector<C> cases = {
      {"three wet corners give two sides", {"11", "10"},
       {{1, 1, 1, 2}, {1, 1, 2, 1}}},
      {"two adjacent wet corners give one", {"10", "10"}, {{1, 1, 2, 1}}},
      {"a diagonal gives none", {"10", "01"}, {}},
      {"a single wet knot gives none", {"000", "010", "000"}, {}},
      {"four wet corners give none", {"11", "11"}, {}},
      // The side (2,1)-(2,2) lies between two mixed cells: once for each.
      {"a shared side twice", {"10", "11", "10"},
       {{2, 1, 2, 2}, {1, 1, 2, 1}, {2, 1, 2, 2}, {2, 1, 3, 1}}},
      // Water reaching the border: the border side of the all-wet cell is
      // no edge, the one of the mixed cell is.
      {"open at the border", {"111", "110"},
       {{1, 2, 1, 3}, {1, 2, 2, 2}}},
  };
  for (const C& c : cases) {
    const WetMask wet = grid(c.rows);
    EXPECT_EQ(suite::field::wet_edges(wet), c.edges) << c.name;
  }
}

// The bay of the SKELDA8 program tests: cells in row order, each cell's row
// sides before its column sides.
TEST(WetEdges, OrderOverABay) {
  const WetMask wet = grid({"0110", "1111", "0110"});
  EXPECT_TRUE(suite::field::mixed_cell(wet, 1, 1));
  EXPECT_FALSE(suite::field::mixed_cell(wet, 1, 2));
  const std::vector<Edge> expected = {
      {2, 1, 2, 2}, {1, 2, 2, 2}, {2, 3, 2, 4}, {1, 3, 2, 3},
      {2, 1, 2, 2}, {2, 2, 3, 2}, {2, 3, 2, 4}, {2, 3, 3, 3}};
  EXPECT_EQ(suite::field::wet_edges(wet), expected);
}

TEST(WetEdges, OneRowOrOneColumnHasNoCells) {
  EXPECT_TRUE(suite::field::wet_edges(grid({"1101"})).empty());
  EXPECT_TRUE(suite::field::wet_edges(grid({"1", "0", "1"})).empty());
}

}  // namespace
