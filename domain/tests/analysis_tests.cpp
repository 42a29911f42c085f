// The analysis around a flow point shared by VASKEL1 and VASKEL2: the
// neighbour and ring lists, the anchor and midpoint knots, the far knot,
// the end cap and the widening of a walked path into a band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis.hpp"
#include "grid_pictures.hpp"

namespace suite::testing {
namespace {

std::vector<Knot> knots_of(const KnotList& list) {
  std::vector<Knot> v;
  for (std::int32_t i = 1; i <= list.size(); ++i) v.push_back(list(i));
  return v;
}

// Sets layer 2 from a picture (digits), layer 3 likewise.
void set_layer(KnotArray& kg, int layer, const Rows& rows) {
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j)
      kg.at(layer, i, j) = rows[static_cast<std::size_t>(i - 1)]
                               [static_cast<std::size_t>(j - 1)] - '0';
}

TEST(FlowPointAnalysis, NeighbourListByCoastRule) {
  auto kg = grid_from({"02300", "23200", "01000"});
  KnotList list;
  // (2,2): (1,2) code 2, (2,1) code 2, (2,3) code 2, (3,2) code 1.
  neighbour_list(*kg, {2, 2}, CoastRule::code2_or_more, list);
  EXPECT_EQ(knots_of(list), (std::vector<Knot>{{2, 2}, {1, 2}, {2, 1}, {2, 3}}));
  // (1,2) in the first row: (0,2) is not looked at; (1,3) is code 3.
  neighbour_list(*kg, {1, 2}, CoastRule::code2_or_more, list);
  EXPECT_EQ(knots_of(list), (std::vector<Knot>{{1, 2}, {1, 3}, {2, 2}}));
  neighbour_list(*kg, {1, 2}, CoastRule::code2_only, list);
  EXPECT_EQ(knots_of(list), (std::vector<Knot>{{1, 2}}));
}

TEST(FlowPointAnalysis, RingListInScanOrder) {
  auto kg = grid_from(Rows(7, "1111111"));
  set_layer(*kg, 2, {"0000000", "0000000", "0010010", "0002000",
                     "0010000", "0000000", "0100200"});
  KnotList ring;
  ring_list(*kg, {4, 4}, ring, "ADJUST.AUX");
  // The centre (4,4) and the knots next to it are not on the ring.
  EXPECT_EQ(knots_of(ring), (std::vector<Knot>{{3, 6}}));
  // Row offset the outer loop, column offset the inner.
  ring_list(*kg, {5, 5}, ring, "ADJUST.AUX");
  EXPECT_EQ(knots_of(ring), (std::vector<Knot>{{3, 3}, {3, 6}, {5, 3}, {7, 5}}));
  // Around (1,1) most ring positions lie outside the grid.
  ring_list(*kg, {1, 1}, ring, "ADJUST.AUX");
  EXPECT_EQ(knots_of(ring), (std::vector<Knot>{{3, 3}}));
}

TEST(FlowPointAnalysis, SixteenNumericalKnotsOnTheRingAreAFatalError) {
  auto kg = grid_from(Rows(5, "11111"));
  set_layer(*kg, 2, Rows(5, "11111"));
  KnotList ring;
  EXPECT_EXIT(ring_list(*kg, {3, 3}, ring, "ADJUST.AUX"),
              ::testing::ExitedWithCode(1), "ADJUST.AUX");
}

struct AnchorCase {
  const char* name;
  Knot point;
  std::vector<Knot> ring;
  Knot anchor;
};

const AnchorCase anchor_cases[] = {
    // Centroid (10,12), two knots away: no doubling; (10,12) at distance 0.
    {"centroid_on_a_ring_knot", {10, 10},
     {{8, 12}, {9, 12}, {10, 12}, {11, 12}, {12, 12}}, {10, 12}},
    // Centroid (10,11) next to the point, doubled to (10,12); both knots at
    // distance 3, the later one wins.
    {"doubled_centroid_later_of_equals", {10, 10}, {{8, 11}, {12, 11}},
     {12, 11}},
    // Centroid (11,10) doubled to (12,10): (12,10) at distance 0.
    {"doubled_centroid_row", {10, 10}, {{12, 9}, {12, 10}, {12, 11}, {8, 10}},
     {12, 10}},
    // Centroid (12, 9.5): the half rounds away from zero, to (12,10).
    {"centroid_half_rounds_up", {10, 10}, {{12, 9}, {12, 10}}, {12, 10}},
    // Equal distances from the centroid (10,12): the later entry.
    {"ties_go_to_the_later_entry", {10, 10}, {{9, 12}, {11, 12}}, {11, 12}},
};

class Anchor : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchor, NearestToTheCentroid) {
  const AnchorCase& c = GetParam();
  KnotList ring;
  for (Knot k : c.ring) ring.append(k);
  EXPECT_EQ(anchor_knot(ring, c.point), c.anchor);
}

INSTANTIATE_TEST_SUITE_P(FlowPointAnalysis, Anchor,
                         ::testing::ValuesIn(anchor_cases),
                         [](const auto& info) { return info.param.name; });

TEST(FlowPointAnalysis, MidpointDropsTheFraction) {
  EXPECT_EQ(midpoint_knot({10, 10}, {11, 10}), (Knot{10, 10}));
  EXPECT_EQ(midpoint_knot({10, 10}, {9, 10}), (Knot{9, 10}));
  EXPECT_EQ(midpoint_knot({10, 10}, {12, 11}), (Knot{11, 10}));
  EXPECT_EQ(midpoint_knot({10, 10}, {8, 12}), (Knot{9, 11}));
}

TEST(FlowPointAnalysis, FarKnot) {
  // Ring knots around (3,3) with code 2 and the band mark 1: (1,1) and
  // (5,5) are corners; (1,3) is nearer; (5,1) is a corner of code 3.
  auto kg = grid_from({"22222", "21112", "21212", "21112", "32222"});
  set_layer(*kg, 3, {"10100", "00000", "00000", "00000", "10001"});
  Knot far;
  ASSERT_TRUE(far_knot(*kg, {3, 3}, CoastRule::code2_or_more, 1, far));
  EXPECT_EQ(far, (Knot{5, 5}));  // the later corner in scan order
  ASSERT_TRUE(far_knot(*kg, {3, 3}, CoastRule::code2_only, 1, far));
  EXPECT_EQ(far, (Knot{5, 5}));
  kg->set_mark(5, 5, 2);  // only mark 1 counts
  ASSERT_TRUE(far_knot(*kg, {3, 3}, CoastRule::code2_or_more, 1, far));
  EXPECT_EQ(far, (Knot{5, 1}));  // code 3 counts for VASKEL1
  ASSERT_TRUE(far_knot(*kg, {3, 3}, CoastRule::code2_only, 1, far));
  EXPECT_EQ(far, (Knot{1, 1}));
  set_layer(*kg, 3, {"00000", "01110", "01110", "01110", "00000"});
  EXPECT_FALSE(far_knot(*kg, {3, 3}, CoastRule::code2_or_more, 1, far));
}

TEST(FlowPointAnalysis, EndCapKeepsTheFarSide) {
  auto kg = grid_from(Rows(7, "1111111"));
  set_layer(*kg, 3, Rows(7, "1111111"));
  // Point (4,4), anchor (6,4) below it, far knot (4,2) to the left: the
  // columns 2-4 of the square stay, columns 5-6 leave the band.
  end_cap(*kg, {4, 4}, {6, 4}, {4, 2}, 1);
  EXPECT_EQ(picture(*kg, 3),
            (Rows{"1111111", "1111001", "1111001", "1111001", "1111001",
                  "1111001", "1111111"}));
  // Anchor (6,5) askew, far knot (2,2): the side of (2,2) of the line
  // through (4,4) and (6,5), where the row offset is at least twice the
  // column offset, gets VASKEL2's mark 2.
  set_layer(*kg, 3, Rows(7, "0000000"));
  end_cap(*kg, {4, 4}, {6, 5}, {2, 2}, 2);
  EXPECT_EQ(picture(*kg, 3),
            (Rows{"0000000", "0220000", "0220000", "0222000", "0222000",
                  "0222200", "0000000"}));
  // Far knot on the anchor line: the whole square.
  set_layer(*kg, 3, Rows(7, "0000000"));
  end_cap(*kg, {4, 4}, {6, 4}, {2, 4}, 1);
  EXPECT_EQ(picture(*kg, 3),
            (Rows{"0000000", "0111110", "0111110", "0111110", "0111110",
                  "0111110", "0000000"}));
  // At the grid's corner the square is cut by the grid.
  set_layer(*kg, 3, Rows(7, "0000000"));
  end_cap(*kg, {1, 1}, {3, 1}, {1, 3}, 1);
  EXPECT_EQ(picture(*kg, 3),
            (Rows{"1110000", "1110000", "1110000", "0000000", "0000000",
                  "0000000", "0000000"}));
}

TEST(FlowPointAnalysis, WideningByOneRingOfItsReach) {
  // Walked knots (mark 1): (3,2) and (3,3) of code 2, (3,5) of code 1.
  const Rows codes = {"0000000", "0000000", "0220100", "0000000",
                      "0000000", "0000000"};
  const Rows walked = {"0000000", "0000000", "0110100", "0000000",
                       "0000000", "0000000"};
  auto kg = grid_from(codes);
  set_layer(*kg, 3, walked);
  widen_band(*kg, 1, CoastRule::code2_or_more);
  EXPECT_EQ(picture(*kg, 3), (Rows{"0000000", "2222000", "2112100", "2222000",
                                   "0000000", "0000000"}));
  settle_band(*kg);
  EXPECT_EQ(picture(*kg, 3), (Rows{"0000000", "1111000", "1111100", "1111000",
                                   "0000000", "0000000"}));
  // Reach 2 (VASKEL2): the 5x5 block of each coastal walked knot; a code-3
  // knot does not widen under the code-2 rule.
  auto kg2 = grid_from({"0000000", "0000000", "0230000", "0000000",
                        "0000000", "0000000"});
  set_layer(*kg2, 3, walked);
  widen_band(*kg2, 2, CoastRule::code2_only);
  EXPECT_EQ(picture(*kg2, 3), (Rows{"2222000", "2222000", "2112100", "2222000",
                                    "2222000", "0000000"}));
}

}  // namespace
}  // namespace suite::testing
