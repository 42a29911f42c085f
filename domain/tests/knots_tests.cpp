// The numerical-knot marking and the OPIER.AUX probe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "grid_pictures.hpp"
#include "knots.hpp"
#include "program_test.hpp"

namespace suite::testing {
namespace {

struct MarkingCase {
  const char* name;
  Rows codes;
  bool LOPIER;
  Rows numerical;  // layer 2 after the marking
};

class Marking : public ::testing::TestWithParam<MarkingCase> {};

TEST_P(Marking, LayerTwo) {
  const MarkingCase& c = GetParam();
  auto kg = grid_from(c.codes);
  mark_numerical_knots(*kg, c.LOPIER);
  EXPECT_EQ(picture(*kg, 2), c.numerical);
  EXPECT_EQ(picture(*kg, 1), c.codes);
}

const MarkingCase marking_cases[] = {
    {"too_few_rows",
     {"111111", "111111", "111111", "111111"}, false,
     {"000000", "000000", "000000", "000000"}},
    {"too_few_columns",
     {"1111", "1111", "1111", "1111", "1111", "1111"}, false,
     {"0000", "0000", "0000", "0000", "0000", "0000"}},
    // Rows and columns 3..N-2 only; every numerical knot in row or column 3
    // or N-2 is an edge knot.
    {"open_water",
     {"1111111", "1111111", "1111111", "1111111", "1111111", "1111111",
      "1111111"},
     false,
     {"0000000", "0000000", "0022200", "0021200", "0022200", "0000000",
      "0000000"}},
    // One land knot takes the numerical mark off every knot within two
    // steps; the knots beside that block become edge knots.
    {"single_land_knot",
     {"111111111111", "111111111111", "111111111111", "111111111111",
      "111111111011", "111111111111", "111111111111", "111111111111",
      "111111111111"},
     false,
     {"000000000000", "000000000000", "002222200000", "002111200000",
      "002111200000", "002111200000", "002222200000", "000000000000",
      "000000000000"}},
    {"land_in_the_middle",
     {"11111111111", "11111111111", "11111111111", "11111111111",
      "11111111111", "11111011111", "11111111111", "11111111111",
      "11111111111", "11111111111", "11111111111"},
     false,
     {"00000000000", "00000000000", "00222222200", "00200000200",
      "00200000200", "00200000200", "00200000200", "00200000200",
      "00222222200", "00000000000", "00000000000"}},
    // A coastal knot is no land: without OPIER.AUX it is numerical itself
    // and takes nothing from its neighbours.
    {"coastal_knot_without_opier",
     {"111111111", "111111111", "111111111", "111111111", "111121111",
      "111111111", "111111111", "111111111", "111111111"},
     false,
     {"000000000", "000000000", "002222200", "002111200", "002111200",
      "002111200", "002222200", "000000000", "000000000"}},
    // With OPIER.AUX the eight neighbours must all be water: the knots
    // around the coastal knot drop out, the coastal knot itself stays (as
    // an edge knot, all its neighbours being non-numerical).
    {"coastal_knot_with_opier",
     {"111111111", "111111111", "111111111", "111111111", "111121111",
      "111111111", "111111111", "111111111", "111111111"},
     true,
     {"000000000", "000000000", "002222200", "002000200", "002020200",
      "002000200", "002222200", "000000000", "000000000"}},
    // An open-boundary knot in row 2 beside the knots of row 3: they stay
    // numerical without OPIER.AUX and drop out with it.
    {"open_boundary_beside_row_3",
     {"1111111", "1113111", "1111111", "1111111", "1111111", "1111111",
      "1111111"},
     false,
     {"0000000", "0000000", "0022200", "0021200", "0022200", "0000000",
      "0000000"}},
    {"open_boundary_beside_row_3_with_opier",
     {"1111111", "1113111", "1111111", "1111111", "1111111", "1111111",
      "1111111"},
     true,
     {"0000000", "0000000", "0000000", "0022200", "0022200", "0000000",
      "0000000"}},
};

INSTANTIATE_TEST_SUITE_P(Knots, Marking, ::testing::ValuesIn(marking_cases),
                         [](const auto& info) { return info.param.name; });

// Runs the probe inside a fresh working directory.
bool probe_in(const WorkDir& dir) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const bool found = probe_opier();
  std::filesystem::current_path(here);
  return found;
}

TEST(OpierProbe, OnlyAnOpenableFileCounts) {
  {
    WorkDir dir;
    EXPECT_FALSE(probe_in(dir));
  }
  {
    WorkDir dir;
    dir.put("OPIER.AUX", "");
    EXPECT_TRUE(probe_in(dir));
  }
  {
    WorkDir dir;  // a name that exists but does not open as a file
    std::filesystem::create_directory(dir.path() / "OPIER.AUX");
    EXPECT_FALSE(probe_in(dir));
  }
  {
    WorkDir dir;  // names are exact
    dir.put("opier.aux", "");
    EXPECT_FALSE(probe_in(dir));
  }
}

}  // namespace
}  // namespace suite::testing
