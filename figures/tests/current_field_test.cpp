// The current field file read row by row, the wet knots and the mean speed
// with the vector scale derived from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "current_field.hpp"
#include "records.hpp"

namespace {

using suite::ReadStatus;
using suite::TextSource;
using suite::field::Velocity;
using suite::field::WetMask;

// Lines joined with LF, as TextSource splits them.
std::string lines(const std::vector<std::string>& ls) {
  std::string s;
  for (const auto& l : ls) s += l + "\n";
  return s;
}

TEST(CurrentField, RowOfTwentyFiveKnotsTakesThreeLinesEach) {
  suite::set_grid_dims(1, 25, "test");
  std::string vx1, vx2, vx3, vy1, vy2, vy3;
  for (int j = 1; j <= 10; ++j) vx1 += "    " + std::to_string(j % 10) + ".00";
  for (int j = 11; j <= 20; ++j) vx2 += "   " + std::to_string(j) + ".00";
  for (int j = 21; j <= 25; ++j) vx3 += "   " + std::to_string(j) + ".00";
  vy1 = std::string(80, ' ');  // blank fields read as 0
  vy2 = "     150    -2.5  1.5E+1  .25E+1";  // no point: the last two digits
  vy3 = "    1.00    2.00    3.00    4.00    5.00  999.99";  // extra ignored
  TextSource src(lines({vx1, vx2, vx3, vy1, vy2, vy3, "next"}));
  Velocity vel;
  ASSERT_EQ(suite::field::read_row(src, vel, 1), ReadStatus::ok);
  EXPECT_EQ(vel(1), 1.0f);
  EXPECT_EQ(vel(10), 0.0f);
  EXPECT_EQ(vel(11), 11.0f);
  EXPECT_EQ(vel(25), 25.0f);
  for (int j = 1; j <= 10; ++j) EXPECT_EQ(vel(25 + j), 0.0f) << j;
  EXPECT_EQ(vel(36), 1.5f);
  EXPECT_EQ(vel(37), -2.5f);
  EXPECT_EQ(vel(38), 15.0f);
  EXPECT_EQ(vel(39), 2.5f);
  EXPECT_EQ(vel(40), 0.0f);  // a short line supplies blanks
  EXPECT_EQ(vel(50), 5.0f);
  // The read ends with the row: the next line is left for the next read.
  std::string rest;
  ASSERT_TRUE(src.get_record(rest));
  EXPECT_EQ(rest, "next");
}

TEST(CurrentField, ShortOrMalformedFileIsReported) {
  suite::set_grid_dims(2, 3, "test");
  const std::string row = "    1.00    2.00    3.00";
  struct C { const char* name; std::string text; ReadStatus second_row; };
  const C cases[] = {
      {"whole", lines({row, row, row, row}), ReadStatus::ok},
      {"vy of row 2 missing", lines({row, row, row}), ReadStatus::end_of_file},
      {"letter in a field", lines({row, row, row, "    1.00    2.0x    3.00"}),
       ReadStatus::malformed},
  };
  for (const C& c : cases) {
    TextSource src(c.text);
    Velocity vel;
    ASSERT_EQ(suite::field::read_row(src, vel, 1), ReadStatus::ok) << c.name;
    EXPECT_EQ(suite::field::read_row(src, vel, 2), c.second_row) << c.name;
  }
}

// The whole field: NROWS pairs of row groups, nothing after them is read.
TEST(CurrentField, WholeFieldTakesExactlyItsRows) {
  suite::set_grid_dims(2, 3, "test");
  TextSource src(lines({"    1.00    2.00    3.00", "    4.00    5.00    6.00",
                        "    7.00    8.00    9.00", "   10.00   11.00   12.00",
                        "   not a number, not read"}));
  Velocity vel;
  suite::field::read_field_or_fail(src, vel);
  // vx of rows 1 and 2 in layer 1, vy in layer 2.
  const float expected[] = {1, 2, 3, 7, 8, 9, 4, 5, 6, 10, 11, 12};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(vel(k + 1), expected[k]) << k;
}

TEST(CurrentField, OnlyNonZeroCodesAreWet) {
  suite::set_grid_dims(1, 6, "test");
  suite::GridArray<std::int32_t, 1> codes;
  const std::int32_t code[] = {0, 1, 2, 3, 4, 0};
  for (int k = 0; k < 6; ++k) codes(k + 1) = code[k];
  WetMask wet;
  wet.fill(7);
  suite::field::mark_wet(codes, wet);
  const std::int32_t expected[] = {0, 1, 1, 1, 1, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(wet(k + 1), expected[k]) << k;
}

TEST(CurrentField, MeanSpeedAndScale) {
  suite::set_grid_dims(2, 2, "test");
  struct C {
    const char* name;
    std::vector<std::int32_t> wet;
    std::vector<float> vx, vy;
    float umean, vscale;
  };
  const std::vector<C> cases = {
      // Speeds 5, 1, 0 on the wet knots; the dry knot's 100 does not count.
      {"mixed", {1, 1, 1, 0}, {3, 0, 0, 100}, {4, -1, 0, 100}, 2.0f, 0.25f},
      {"uniform small", {1, 1, 1, 1}, {1e-3f, 0, -1e-3f, 0}, {0, 1e-3f, 0, -1e-3f},
       1e-3f, 0.5f / 1e-3f},
      {"below 1.0E-4", {1, 1, 1, 1}, {5e-5f, 5e-5f, 5e-5f, 5e-5f}, {0, 0, 0, 0},
       5e-5f, 5e-5f},
      {"no wet knot", {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}, 0.0f, 0.0f},
  };
  for (const C& c : cases) {
    WetMask wet;
    Velocity vel;
    for (int k = 0; k < 4; ++k) {
      wet(k + 1) = c.wet[static_cast<std::size_t>(k)];
      vel(k + 1) = c.vx[static_cast<std::size_t>(k)];
      vel(k + 5) = c.vy[static_cast<std::size_t>(k)];
    }
    const auto s = suite::field::mean_speed_scale(vel, wet);
    EXPECT_FLOAT_EQ(s.UMEAN, c.umean) << c.name;
    EXPECT_FLOAT_EQ(s.VSCALE, c.vscale) << c.name;
  }
}

}  // namespace
