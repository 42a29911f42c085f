// The frame test and the bilinear interpolation of the global field, on a
// 3 x 4 grid whose field G(I, J) = I*J is itself bilinear, so that the
// interpolated value at (X, Y) is X*Y. Knots that must not be read hold NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "global_field.hpp"
#include "grid.hpp"

namespace {

using kvarnis::GlobalField;
using suite::IND1;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// G(I, J) = I*J on the 3 x 4 grid; everything behind the grid NaN.
void fill_product_field(GlobalField& G) {
  suite::set_grid_dims(3, 4, "test");
  G.fill(NaN);
  for (int I = 1; I <= 3; ++I)
    for (int J = 1; J <= 4; ++J) G(IND1(I, J)) = static_cast<float>(I * J);
}

struct Knot {
  int I, J;
};

struct InterpolationCase {
  const char* name;
  float X, Y;
  std::vector<Knot> unread;  // knots of the grid set to NaN for the case
  float expected;
};

std::ostream& operator<<(std::ostream& os, const InterpolationCase& c) {
  return os << c.name;
}

class KvarnisInterpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(KvarnisInterpolation, GivesTheFieldAtTheDatum) {
  const InterpolationCase& c = GetParam();
  static GlobalField G;
  fill_product_field(G);
  for (const Knot& k : c.unread) G(IND1(k.I, k.J)) = NaN;
  ASSERT_TRUE(kvarnis::inside_frame(c.X, c.Y));
  EXPECT_EQ(c.expected, kvarnis::global_at(G, c.X, c.Y));
}

// By hand for (2.5, 3.5): G(2,3) = 6, G(3,3) = 9, G(2,4) = 8, G(3,4) = 12,
// A1 = 3, A2 = 2, A3 = 1, GM = 6 + .25*1 + .5*3 + .5*2 = 8.75.
const InterpolationCase interpolation_cases[] = {
    {"interior", 2.5f, 3.5f, {{1, 1}, {1, 4}, {3, 2}}, 8.75f},
    {"quarter_steps", 1.25f, 1.75f, {{3, 1}, {1, 3}}, 2.1875f},
    {"on_a_knot", 2.0f, 3.0f, {{1, 1}, {1, 3}, {2, 2}}, 6.0f},
    // Last row: only G(3, 2) and G(3, 3); row 4 lies behind the grid.
    {"last_row", 3.0f, 2.5f, {{2, 2}, {2, 3}}, 7.5f},
    // Last column: G(1, 4) and G(2, 4); "column 5" of rows 1 and 2 would be
    // the knots (2, 1) and (3, 1).
    {"last_column", 1.5f, 4.0f, {{2, 1}, {3, 1}, {1, 3}, {2, 3}}, 6.0f},
    {"last_knot", 3.0f, 4.0f, {{2, 3}, {2, 4}, {3, 3}, {1, 1}}, 12.0f},
    {"first_knot", 1.0f, 1.0f, {{3, 3}}, 1.0f},
};

INSTANTIATE_TEST_SUITE_P(Kvarnis, KvarnisInterpolation, ::testing::ValuesIn(interpolation_cases),
                         [](const auto& info) { return info.param.name; });

// X = 2.5, Y = 3.0 with G(2, 3) = 1 and G(3, 3) = 3: GM = 1 + 0.5*2 = 2.
TEST(KvarnisInterpolation, HalfwayBetweenTwoKnotsOfAColumn) {
  static GlobalField G;
  fill_product_field(G);
  G(IND1(2, 3)) = 1.0f;
  G(IND1(3, 3)) = 3.0f;
  EXPECT_EQ(2.0f, kvarnis::global_at(G, 2.5f, 3.0f));
}

struct FrameCase {
  float X, Y;
  bool inside;
};

TEST(KvarnisFrame, OnlyTheGridItselfIsInside) {
  suite::set_grid_dims(3, 4, "test");
  const FrameCase cases[] = {
      {1.0f, 1.0f, true},    {3.0f, 4.0f, true},     {2.5f, 3.5f, true},
      {3.0f, 1.0f, true},    {0.5f, 2.0f, false},    {0.999f, 2.0f, false},
      {3.001f, 2.0f, false}, {2.0f, 4.001f, false},  {2.0f, 0.999f, false},
      {-1.0f, -1.0f, false}, {1.0e30f, 2.0f, false}, {NaN, 2.0f, false},
      {2.0f, NaN, false},
  };
  for (const FrameCase& c : cases)
    EXPECT_EQ(c.inside, kvarnis::inside_frame(c.X, c.Y)) << c.X << ", " << c.Y;
}

}  // namespace
