// The profile of an open-boundary part (PROFIL), the exclusion counts of
// its end knots and the side knots beside a part knot.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "grid_pictures.hpp"
#include "part_profile.hpp"

namespace suite::testing {
namespace {

TEST(PartProfile, PiIsTheFloatOneUnitBelowPi) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(PI), 0x40490FDAu);
  EXPECT_EQ(PI, 3.1415925f);
}

struct ProfileCase {
  const char* name;
  std::int32_t N;
  std::int32_t MODE;
  std::int32_t IE1, IE2;
  std::vector<float> P;  // expected P(1..N), to 1e-6
  std::vector<int> exact;  // positions that must hold their value exactly
};

const ProfileCase profile_cases[] = {
    // The open boundary ends beyond the chosen end (IE(1) = 1): knot 2 is
    // the span's first knot, at 0 like knot 1; the span's last knot is N,
    // 1 to the precision of the 32-bit PI.
    {"half_cosine_first_excluded", 11, 2, 1, 0,
     {0, 0, 0.0301537f, 0.1169778f, 0.25f, 0.4131759f, 0.5868241f, 0.75f,
      0.8830222f, 0.9698463f, 1},
     {1, 2}},
    // Excluded at the far end: P(N-1) and P(N) are both 1, the last exactly.
    {"half_cosine_last_excluded", 11, 2, 0, 1,
     {0, 0.0301537f, 0.1169778f, 0.25f, 0.4131759f, 0.5868241f, 0.75f,
      0.8830222f, 0.9698463f, 1, 1},
     {1, 11}},
    // Both ends excluded: the eight-knot part of the VASKEL1 program tests.
    {"half_cosine_both_excluded", 8, 2, 1, 1,
     {0, 0, 0.0954915f, 0.3454915f, 0.6545085f, 0.9045085f, 1, 1},
     {1, 2, 8}},
    {"half_cosine_six_knots", 6, 2, 1, 1, {0, 0, 0.25f, 0.75f, 1, 1}, {1, 2, 6}},
    {"linear", 5, 1, 0, 0, {0, 0.25f, 0.5f, 0.75f, 1}, {1, 2, 3, 4, 5}},
    {"linear_for_any_other_mode", 5, 7, 0, 0, {0, 0.25f, 0.5f, 0.75f, 1},
     {1, 5}},
    // A full sine: P(N) is overwritten by the span's end, sin(2 PI) ~ 0.
    {"full_sine", 5, 3, 0, 0, {0, 1, 0, -1, 0}, {1}},
    // Middle spans of one knot or less: no step to divide by; every knot
    // but the last takes 0 and the last 1 (no NaN).
    {"span_of_one_knot_in_three", 3, 2, 1, 1, {0, 0, 1}, {1, 2, 3}},
    {"span_of_one_knot_at_the_end", 2, 2, 1, 0, {0, 1}, {1, 2}},
    {"span_of_one_knot_at_the_start", 2, 2, 0, 1, {0, 1}, {1, 2}},
    {"empty_span", 2, 2, 1, 1, {0, 1}, {1, 2}},
    {"part_of_one_knot", 1, 2, 0, 0, {1}, {1}},
};

class Profil : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(Profil, Values) {
  const ProfileCase& c = GetParam();
  ProfileArray P;
  P.fill(-7.0f);  // nothing beyond N is written
  EndCounts IE;
  IE(1) = c.IE1;
  IE(2) = c.IE2;
  PROFIL(c.N, c.MODE, IE, P);
  for (std::int32_t L = 1; L <= c.N; ++L) {
    const float want = c.P[static_cast<std::size_t>(L - 1)];
    EXPECT_FALSE(std::isnan(P(L))) << "P(" << L << ")";
    EXPECT_NEAR(P(L), want, 1e-6f) << "P(" << L << ")";
  }
  for (int L : c.exact) EXPECT_EQ(P(L), c.P[static_cast<std::size_t>(L - 1)]) << L;
  EXPECT_EQ(P(c.N + 1), -7.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Profil, ::testing::ValuesIn(profile_cases),
                         [](const auto& info) { return info.param.name; });

TEST(PartProfile, ExclusionCountsAreNeverNegative) {
  const std::int32_t want[] = {2, 1, 0, 0, 0, 0, 0, 0, 0};
  for (std::int32_t n = 0; n <= 8; ++n)
    EXPECT_EQ(exclusion_count(n), want[n]) << n << " code-3 neighbours";
}

TEST(PartProfile, OpenBoundaryNeighbours) {
  auto kg = grid_from({"3333", "3303", "0330", "3000"});
  // Eight neighbours, the knot itself left out.
  EXPECT_EQ(open_boundary_neighbours(*kg, {2, 2}), 6);
  // The corner (1,1) has three neighbours in the grid, all of code 3.
  EXPECT_EQ(open_boundary_neighbours(*kg, {1, 1}), 3);
  // (4,1): (3,1) is 0, (3,2) is 3, (4,2) is 0.
  EXPECT_EQ(open_boundary_neighbours(*kg, {4, 1}), 1);
  // Only code 3 counts.
  auto coast = grid_from({"222", "232", "222"});
  EXPECT_EQ(open_boundary_neighbours(*coast, {2, 2}), 0);
}

TEST(PartProfile, SideKnotsTakeThePartKnotsValue) {
  auto kg = grid_from({"000", "000", "000"});
  GridArray<float, 1> FIELD;
  auto at = [&](std::int32_t i, std::int32_t j) -> float& {
    return FIELD(IND1(i, j));
  };
  at(2, 2) = 5.0f;
  copy_to_side_knots(FIELD, {2, 2}, true);
  EXPECT_EQ(at(2, 1), 5.0f);
  EXPECT_EQ(at(2, 3), 5.0f);
  EXPECT_EQ(at(1, 2), 0.0f);
  EXPECT_EQ(at(3, 2), 0.0f);
  at(2, 2) = 6.0f;
  copy_to_side_knots(FIELD, {2, 2}, false);
  EXPECT_EQ(at(1, 2), 6.0f);
  EXPECT_EQ(at(3, 2), 6.0f);
  EXPECT_EQ(at(2, 1), 5.0f);
  // A part knot in the last column: (2,4) does not exist and the flat
  // position after (2,3), that of (3,1), is left alone.
  at(2, 3) = 7.0f;
  copy_to_side_knots(FIELD, {2, 3}, true);
  EXPECT_EQ(at(2, 2), 7.0f);
  EXPECT_EQ(at(3, 1), 0.0f);
  // A part knot in the first row: only the knot below gets the value.
  at(1, 1) = 8.0f;
  copy_to_side_knots(FIELD, {1, 1}, false);
  EXPECT_EQ(at(2, 1), 8.0f);
  for (std::int32_t k = 10; k <= 5000; ++k) EXPECT_EQ(FIELD(k), 0.0f) << k;
}

}  // namespace
}  // namespace suite::testing
