// The two numberings and their bandwidths on grids small enough to count
// the labels by hand.
#include "numbering.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using vaskel0::KnotArray;

// Sets the grid from rows of codes ('0'..'9') and fills layer 1.
void load(KnotArray& KG, const std::vector<std::string>& rows) {
  KG.fill(0);
  suite::set_grid_dims(static_cast<std::int32_t>(rows.size()),
                       static_cast<std::int32_t>(rows[0].size()), "test grid");
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j)
      KG(IND1(i, j)) = rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] - '0';
}

std::vector<std::int32_t> labels(const KnotArray& KG) {
  std::vector<std::int32_t> v;
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i)
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j) v.push_back(KG(IND2(i, j)));
  return v;
}

struct Case {
  const char* name;
  std::vector<std::string> rows;
  std::int32_t nb1;
  std::int32_t nb2;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Bandwidths : public ::testing::TestWithParam<Case> {};

TEST_P(Bandwidths, BothNumberings) {
  static KnotArray KG;
  load(KG, GetParam().rows);
  vaskel0::number_interior_by_rows(KG);
  EXPECT_EQ(vaskel0::bandwidth(KG), GetParam().nb1);
  vaskel0::number_all_by_columns(KG);
  EXPECT_EQ(vaskel0::bandwidth(KG), GetParam().nb2);
}

INSTANTIATE_TEST_SUITE_P(
    HandCounted, Bandwidths,
    ::testing::Values(
        // Only the centre is interior; column labels (1,1)=1 and (2,2)=5.
        Case{"full3x3", {"111", "111", "111"}, 0, 4},
        // Interior 3 x 2 row by row: (2,2)=1 and (3,3)=4 are diagonal
        // neighbours; column by column (I,J) = 5(J-1)+I, largest step 6.
        Case{"full5x4", {"1111", "1111", "1111", "1111", "1111"}, 3, 6},
        // Two blocks touching at a corner: interior labels (2,2)=1,
        // (3,3)=2; column labels 1,2 | 3,4 | 5,6 | 7,8, largest step 3
        // between (1,1)=1 and (2,2)=4.
        Case{"corner", {"1100", "1100", "0011", "0011"}, 1, 3},
        // A diagonal line: neighbours only across corners.
        Case{"diagonal", {"100", "020", "003"}, 0, 1},
        // A long narrow basin: the interior is one column.
        Case{"narrow", {"222", "212", "212", "212", "212", "232"}, 1, 7},
        // A wide one: the interior is one row, column steps of 3 or 4.
        Case{"wide", {"222222", "211112", "233332"}, 1, 4},
        // No two knots are neighbours.
        Case{"isolated", {"101", "000", "101"}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Numbering, LabelsFollowTheScanAndSkipZeroCodes) {
  static KnotArray KG;
  load(KG, {"1100", "1100", "0011", "0011"});
  vaskel0::number_interior_by_rows(KG);
  EXPECT_EQ(labels(KG), (std::vector<std::int32_t>{0, 0, 0, 0,  //
                                                   0, 1, 0, 0,  //
                                                   0, 0, 2, 0,  //
                                                   0, 0, 0, 0}));
  vaskel0::number_all_by_columns(KG);
  EXPECT_EQ(labels(KG), (std::vector<std::int32_t>{1, 3, 0, 0,  //
                                                   2, 4, 0, 0,  //
                                                   0, 0, 5, 7,  //
                                                   0, 0, 6, 8}));
}

TEST(Numbering, InteriorNumberingClearsOnlyInteriorLabels) {
  static KnotArray KG;
  load(KG, {"111", "101", "111"});
  for (std::int32_t k = 1; k <= 9; ++k) KG(IND2(1, 1) + k - 1) = 9;
  vaskel0::number_interior_by_rows(KG);
  // The zero-coded centre gets label 0; the border keeps what it had.
  EXPECT_EQ(labels(KG), (std::vector<std::int32_t>{9, 9, 9, 9, 0, 9, 9, 9, 9}));
}

TEST(Numbering, Chkij) {
  std::int32_t flag = -1;
  struct P { std::int32_t i, j, flag; };
  for (P p : {P{1, 1, 0}, P{5, 4, 0}, P{0, 1, 1}, P{6, 1, 1}, P{1, 0, 1},
              P{1, 5, 1}, P{3, 2, 0}}) {
    vaskel0::CHKIJ(5, 4, p.i, p.j, flag);
    EXPECT_EQ(flag, p.flag) << p.i << "," << p.j;
  }
}

}  // namespace
