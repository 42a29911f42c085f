// The sense of circulation at flow point 1: the cross product of the
// direction to the anchor and the direction to the start knot, and the water
// beside the point when the two are parallel.
#include <gtest/gtest.h>

#include <string>

#include "../../tests/grid_pictures.hpp"
#include "vaskel2_steps.hpp"

namespace suite::testing {
namespace {

struct SenseCase {
  const char* name;
  Knot anchor;
  Knot S;
  std::string column10;  // codes of rows 9, 10, 11 in column 10
  std::string row10;     // codes of columns 9, 10, 11 in row 10
  bool decided;
  std::int32_t ISENSE;
};

// Flow point 1 at (10,10) of a 20 x 20 grid of land; the knots beside it
// take the codes given.
const SenseCase sense_cases[] = {
    // U = (2,0), V = (0,1): CR = 2.
    {"anchor_below", {12, 10}, {10, 11}, "020", "222", true, -1},
    // U = (-2,0): CR = -2.
    {"anchor_above", {8, 10}, {10, 11}, "020", "222", true, +1},
    // U = (0,2), V = (1,0): CR = -2.
    {"start_below_anchor_right", {10, 12}, {11, 10}, "022", "222", true, +1},
    // Anchor straight ahead of S: the water above, W = (-1,0), decides.
    {"parallel_water_above", {10, 12}, {10, 11}, "121", "222", true, +1},
    // Only the water below, W = (1,0).
    {"parallel_water_below", {10, 12}, {10, 11}, "221", "222", true, -1},
    // Anchor straight behind S: the same test.
    {"parallel_anchor_behind", {10, 8}, {10, 11}, "120", "222", true, +1},
    // Water only on the line through S (10,9) never decides: refusal.
    {"parallel_water_on_the_line", {10, 12}, {10, 11}, "020", "122", false, 0},
    // Code 3 beside the point is no water.
    {"parallel_open_boundary_beside", {10, 12}, {10, 11}, "323", "222", false, 0},
};

class Sense : public ::testing::TestWithParam<SenseCase> {};

TEST_P(Sense, FromTheAnchorOrTheWaterBeside) {
  const SenseCase& c = GetParam();
  Rows codes(20, std::string(20, '0'));
  for (int d = 0; d < 3; ++d) {
    codes[static_cast<std::size_t>(8 + d)][9] = c.column10[static_cast<std::size_t>(d)];
    codes[9][static_cast<std::size_t>(8 + d)] = c.row10[static_cast<std::size_t>(d)];
  }
  auto kg = grid_from(codes);
  std::int32_t ISENSE = 0;
  EXPECT_EQ(vaskel2::sense_of_circulation(*kg, {10, 10}, c.anchor, c.S, ISENSE),
            c.decided);
  if (c.decided) {
    EXPECT_EQ(ISENSE, c.ISENSE);
  }
}

INSTANTIATE_TEST_SUITE_P(Vaskel2, Sense, ::testing::ValuesIn(sense_cases),
                         [](const auto& info) { return info.param.name; });

// A flow point on the grid's edge: the neighbour outside the grid is passed
// over, the water inside decides.
TEST(Sense, NeighbourOutsideTheGridIsPassedOver) {
  auto kg = grid_from({"0222", "0111", "0000"});
  std::int32_t ISENSE = 0;
  ASSERT_TRUE(vaskel2::sense_of_circulation(*kg, {1, 2}, {1, 4}, {1, 3}, ISENSE));
  EXPECT_EQ(ISENSE, -1);  // W = (1,0), V = (0,1): CR = 1
}

}  // namespace
}  // namespace suite::testing
