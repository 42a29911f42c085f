// Tracing of marked knots into move and draw records, on small grids whose
// plot positions are easy to follow: knot (I,J) stands at 0.8(I-1)+1.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "figure_test_support.hpp"
#include "tracing.hpp"

namespace suite::figures {
namespace {

using test::dr;
using test::mv;
using test::PlotRecords;

using Knots = std::vector<std::pair<int, int>>;

KnotMarks<std::int32_t> MARKS32;
KnotMarks<std::int16_t> MARKS16;

template <class T>
std::vector<std::string> trace(KnotMarks<T>& marks, int nrows, int ncols,
                               const Knots& knots) {
  test::set_grid(nrows, ncols);
  marks.fill(0);
  for (auto [i, j] : knots) marks(IND1(i, j)) = 1;
  PlotRecords p;
  trace_marked_knots(p.plot, marks);
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k)
    EXPECT_EQ(marks(k), 0) << "mark left at cell " << k;
  return p.sink.records;
}

std::vector<std::string> trace(int nrows, int ncols, const Knots& knots) {
  return trace(MARKS32, nrows, ncols, knots);
}

TEST(Tracing, NoMarkGivesNothingAndOneKnotOneMove) {
  EXPECT_TRUE(trace(4, 4, {}).empty());
  EXPECT_EQ(trace(4, 4, {{2, 3}}), (std::vector<std::string>{mv("  1.80,  2.60")}));
}

TEST(Tracing, StraightRunIsOneMoveAndADrawPerFurtherKnot) {
  EXPECT_EQ(trace(3, 5, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}),
            (std::vector<std::string>{mv("  1.80,  1.80"), dr("  1.80,  2.60"),
                                      dr("  1.80,  3.40"), dr("  1.80,  4.20")}));
  // Down a column the same way.
  EXPECT_EQ(trace(4, 2, {{1, 1}, {2, 1}, {3, 1}}),
            (std::vector<std::string>{mv("  1.00,  1.00"), dr("  1.80,  1.00"),
                                      dr("  2.60,  1.00")}));
}

TEST(Tracing, DiagonalNeighboursAreTwoTraces) {
  EXPECT_EQ(trace(8, 8, {{5, 5}, {6, 6}}),
            (std::vector<std::string>{mv("  4.20,  4.20"), mv("  5.00,  5.00")}));
}

TEST(Tracing, JunctionDrawsToEachNeighbourInOrderAndGoesOnFromTheLast) {
  // (3,3) is reached from (2,3) above it and has the marked neighbours
  // left (3,2), right (3,4) and down (4,3); down (4,3) leads on to (5,3).
  const auto r = trace(6, 5, {{2, 3}, {3, 2}, {3, 3}, {3, 4}, {4, 3}, {5, 3}});
  EXPECT_EQ(r, (std::vector<std::string>{
                   mv("  1.80,  2.60"), dr("  2.60,  2.60"),  // (2,3) to (3,3)
                   mv("  2.60,  2.60"), dr("  2.60,  1.80"),  // to (3,2)
                   mv("  2.60,  2.60"), dr("  2.60,  3.40"),  // to (3,4)
                   mv("  2.60,  2.60"), dr("  3.40,  2.60"),  // to (4,3)
                   dr("  4.20,  2.60"),                       // on to (5,3)
                   mv("  2.60,  1.80"),                       // (3,2): new scan
                   mv("  2.60,  3.40")}));                    // (3,4)
}

TEST(Tracing, JunctionReachedFromTheSideDrawsUpRightDown) {
  // The run (2,1), (3,1), (3,2) reaches (3,3) from its left; (3,3) has the
  // marked neighbours up (2,3), right (3,4) and down (4,3).
  const auto r = trace(5, 5, {{2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {3, 4}, {4, 3}});
  EXPECT_EQ(r, (std::vector<std::string>{
                   mv("  1.80,  1.00"), dr("  2.60,  1.00"), dr("  2.60,  1.80"),
                   dr("  2.60,  2.60"),
                   mv("  2.60,  2.60"), dr("  1.80,  2.60"),  // up
                   mv("  2.60,  2.60"), dr("  2.60,  3.40"),  // right
                   mv("  2.60,  2.60"), dr("  3.40,  2.60"),  // down, ends there
                   mv("  1.80,  2.60"), mv("  2.60,  3.40")}));
}

TEST(Tracing, NoWrapFromTheLastColumnIntoTheNextRow) {
  // (1,4) and (2,1) follow each other in the flat array but are no
  // neighbours; nor are the knots of the first and last row beyond the grid.
  EXPECT_EQ(trace(2, 4, {{1, 4}, {2, 1}}),
            (std::vector<std::string>{mv("  1.00,  3.40"), mv("  1.80,  1.00")}));
  EXPECT_EQ(trace(1, 1, {{1, 1}}), (std::vector<std::string>{mv("  1.00,  1.00")}));
}

TEST(Tracing, RimOfARectangle) {
  // The rim of rows 2..4 and columns 2..4 of a 5 x 5 grid: the corner (2,2)
  // has two marked neighbours; one run then goes down column 2, along row 4,
  // up column 4 and back along row 2 to the knot next to the corner.
  const auto r = trace(5, 5, {{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4},
                               {4, 2}, {4, 3}, {4, 4}});
  EXPECT_EQ(r, (std::vector<std::string>{
                   mv("  1.80,  1.80"),
                   mv("  1.80,  1.80"), dr("  1.80,  2.60"),
                   mv("  1.80,  1.80"), dr("  2.60,  1.80"),
                   dr("  3.40,  1.80"), dr("  3.40,  2.60"), dr("  3.40,  3.40"),
                   dr("  2.60,  3.40"), dr("  1.80,  3.40"), dr("  1.80,  2.60")}));
}

TEST(Tracing, SixteenBitMarksTraceTheSame) {
  const Knots knots{{1, 1}, {1, 2}, {2, 2}, {4, 4}};
  EXPECT_EQ(trace(MARKS16, 4, 4, knots), trace(MARKS32, 4, 4, knots));
}

}  // namespace
}  // namespace suite::figures
