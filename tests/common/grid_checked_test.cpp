// Grid dimensions, flat grid indices and the checked helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "checked.hpp"
#include "errors.hpp"
#include "grid.hpp"

namespace {

using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using suite::IND3;

// The ends of the 32-bit range; the tests take one step past them to provoke overflow reports.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// GRIDDIM is global and outlives a test, so it is reset first: nothing set earlier, such as the
// NCOLS written directly in IndexFunctions, carries over.
void grid(std::int32_t nrows, std::int32_t ncols) {
  GRIDDIM = suite::GridDim{};
  suite::set_grid_dims(nrows, ncols, "IZVOR.AUX");
}

// The regular expression that a report naming this file and line matches.
std::string at_line(int line) {
  return "grid_checked_test\\.cpp:" + std::to_string(line);
}

TEST(Grid, IndexFunctions) {
  grid(4, 6);
  EXPECT_EQ(GRIDDIM.NCELLS, 24);
  EXPECT_EQ(IND1(1, 1), 1);
  EXPECT_EQ(IND1(4, 6), 24);
  // Cells count along the rows from 1: (2 - 1) * 6 + 3 = 9.
  EXPECT_EQ(IND1(2, 3), 9);
  // The second and third layers follow the first, each NCELLS further on: 24 + 1 = 25, then 48 + 1
  // = 49.
  EXPECT_EQ(IND2(1, 1), 25);
  EXPECT_EQ(IND2(4, 6), 48);
  EXPECT_EQ(IND3(1, 1), 49);
  EXPECT_EQ(IND3(4, 6), 72);
  EXPECT_EQ(IND1(2, 7), IND1(3, 1));  // one past the row: the next row
  EXPECT_EQ(IND1(0, 4), -2);          // J - NCOLS
  grid(1, 9);
  for (std::int32_t j = 1; j <= 9; ++j) EXPECT_EQ(IND1(1, j), j);
  // The index functions follow GRIDDIM at every call.
  GRIDDIM.NCOLS = 10;
  EXPECT_EQ(IND1(2, 1), 11);
}

TEST(Grid, DimensionsWithinCapacity) {
  // The limit of 5000 is on the product and is itself allowed; 70 x 71 gives 4970.
  for (auto [r, c] : {std::pair{1, 1}, {1, 5000}, {5000, 1}, {50, 100}, {70, 71}}) {
    grid(r, c);
    EXPECT_EQ(GRIDDIM.NROWS, r);
    EXPECT_EQ(GRIDDIM.NCOLS, c);
    EXPECT_EQ(GRIDDIM.NCELLS, r * c);
  }
}

// A check of the product alone would not do: -1 x -1 gives 1, and 65536 x 65536 is 2^32, which
// wraps to 0.
TEST(GridDeathTest, DimensionsOutOfRangeAreFatal) {
  // Below 1, above 5000 knots, and a product that wraps in 32 bits.
  for (auto [r, c] : {std::pair{0, 5}, {5, 0}, {-1, -1}, {-5, 3}, {50, 101}, {5001, 1},
                      {65536, 65536}, {kMax, kMax}, {kMin, -1}}) {
    EXPECT_EXIT(grid(r, c), ::testing::ExitedWithCode(1), "grid dimensions.*IZVOR\\.AUX")
        << r << " x " << c;
  }
}

// A grid array checks every position against the whole array.
TEST(GridDeathTest, IndexOutsideTheArrayIsFatal) {
  grid(4, 6);
  static suite::GridArray<std::int32_t, 1> one;
  static suite::GridArray<float, 3> three;
  one(IND1(4, 6)) = 1;
  three(15000) = 1.0f;
  // With six columns both IND1(1, 7) and IND1(2, 1) are 7, so the next line reads this value back.
  one(IND1(1, 7)) = 2;  // beyond the grid, inside the array: allowed
  EXPECT_EQ(one(IND1(2, 1)), 2);
  // Must stay directly above the EXPECT_EXIT: the report has to name the line of the access, and a
  // line put between them breaks the match.
  int line = __LINE__ + 1;
  EXPECT_EXIT(one(IND1(0, 4)) = 1, ::testing::ExitedWithCode(1),
              "index out of bounds.*" + at_line(line));
  EXPECT_EXIT(one(5001) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
  EXPECT_EXIT(three(15001) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
  EXPECT_EXIT(three(0) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
  // An index that does not fit 32 bits stops in the index function itself.
  EXPECT_EXIT(IND1(kMax, 1), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(IND3(kMin, 1), ::testing::ExitedWithCode(1), "overflow");
}

TEST(Checked, ResultsThatFit) {
  EXPECT_EQ(suite::add(kMax - 1, 1), kMax);
  EXPECT_EQ(suite::sub(kMin + 1, 1), kMin);
  // 46340 is the largest integer whose square fits; 46341 squared is 2147488281, above kMax.
  EXPECT_EQ(suite::mul(46340, 46340), 2147395600);
  EXPECT_EQ(suite::mul(-65536, 32768), kMin);
  EXPECT_EQ(suite::div(-7, 2), -3);  // truncation toward zero
  // The remainder takes the sign of the dividend, in step with the truncated quotient: -3 * 2 + -1
  // = -7.
  EXPECT_EQ(suite::mod(-7, 2), -1);
  EXPECT_EQ(suite::narrow<std::int16_t>(32767), 32767);
  EXPECT_EQ(suite::narrow<std::int16_t>(-32768), -32768);
  EXPECT_EQ(suite::narrow<std::int8_t>(-128), -128);
  EXPECT_EQ(suite::trunc_int(-2.7f), -2);
  EXPECT_EQ(suite::trunc_int(2.7f), 2);
  // -2^31 is exact as a float and still in range, while +2^31 is already one too many and is fatal
  // below.
  EXPECT_EQ(suite::trunc_int(-2147483648.0f), kMin);
  EXPECT_EQ(suite::round_int(2.5f), 3);  // halves away from zero
  EXPECT_EQ(suite::round_int(-2.5f), -3);
  // The largest float below 0.5: adding 0.5 in float arithmetic would round up to 1.0, so rounding
  // by add and truncate would give 1.
  EXPECT_EQ(suite::round_int(0.49999997f), 0);
  suite::Array<int, 3> a;
  a(3) = 4;
  EXPECT_EQ(a(3), 4);
  suite::Array2<int, 2, 3> b;
  b(2, 3) = 5;
  EXPECT_EQ(b(2, 3), 5);
}

// Every failed check names the program and the source line of the call.
TEST(CheckedDeathTest, FailuresAreFatalAndNameTheLine) {
  suite::set_program_name("VASKEL1");
  // Nothing may come between this assignment and the call it describes; the same holds for the
  // later ones.
  int line = __LINE__ + 1;
  EXPECT_EXIT(suite::add(kMax, 1), ::testing::ExitedWithCode(1),
              "VASKEL1.*overflow.*" + at_line(line));
  line = __LINE__ + 1;
  EXPECT_EXIT(suite::narrow<std::int16_t>(32768), ::testing::ExitedWithCode(1),
              "VASKEL1.*overflow.*" + at_line(line));
  EXPECT_EXIT(suite::sub(kMin, 1), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(suite::mul(65536, 65536), ::testing::ExitedWithCode(1), "overflow");
  // The negated kMin is 2147483648, one above kMax, so both the product and the quotient by -1
  // overflow.
  EXPECT_EXIT(suite::mul(kMin, -1), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(suite::div(kMin, -1), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(suite::div(1, 0), ::testing::ExitedWithCode(1), "division by zero");
  EXPECT_EXIT(suite::mod(1, 0), ::testing::ExitedWithCode(1), "division by zero");
  EXPECT_EXIT(suite::narrow<std::int16_t>(-32769), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(suite::narrow<std::int32_t>(std::int64_t{1} << 31), ::testing::ExitedWithCode(1),
              "overflow");
  EXPECT_EXIT(suite::trunc_int(3.0e9f), ::testing::ExitedWithCode(1), "overflow");
  EXPECT_EXIT(suite::trunc_int(2147483648.0f), ::testing::ExitedWithCode(1), "overflow");
  // NaN compares false with every bound, so a test for "too small or too large" alone would let it
  // through.
  EXPECT_EXIT(suite::trunc_int(std::nanf("")), ::testing::ExitedWithCode(1), "overflow");
  // The next float below -2^31, where neighbours are 256 apart.
  EXPECT_EXIT(suite::round_int(-2147483904.0f), ::testing::ExitedWithCode(1), "overflow");
  suite::Array<int, 3> a;
  line = __LINE__ + 1;
  EXPECT_EXIT(a(4) = 1, ::testing::ExitedWithCode(1), "VASKEL1.*index.*" + at_line(line));
  EXPECT_EXIT(a(0) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
  suite::Array2<int, 2, 3> b;
  // Each index has its own bound: counted row by row, (1, 4) would be position 4 of 6 and pass a
  // check on the flat position alone.
  EXPECT_EXIT(b(1, 4) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
  EXPECT_EXIT(b(3, 1) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
  EXPECT_EXIT(b(0, 1) = 1, ::testing::ExitedWithCode(1), "index out of bounds");
}

// The report goes to standard error, with the operation and the file.
TEST(FatalDeathTest, ReportOnStandardError) {
  // Set before the death test so that the child process, whose standard error is matched, already
  // has the name.
  suite::set_program_name("DORNAVE");
  EXPECT_EXIT(suite::fatal(suite::Fault::file_missing, "the required file could not be opened",
                           "open", "CENTRE.AUX"),
              ::testing::ExitedWithCode(1),
              "DORNAVE: fatal error 1 .*could not be opened.*open.*CENTRE\\.AUX");
}

}  // namespace
