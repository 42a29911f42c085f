// The shared domain records: the knot array's probes and the readers of
// REST.AUX, ADJUST.AUX and FLOWCON.AUX.
#include <gtest/gtest.h>

#include <string>

#include "domain_records.hpp"
#include "grid_pictures.hpp"

namespace suite::testing {
namespace {

// Layers 2 and 3 are filled with 7 and 5, so a probe that slipped into a neighbouring row would
// return something other than 0.
TEST(KnotArray, KnotsOutsideTheGridReadZeroAndAreNeverWritten) {
  auto kg = grid_from({"222", "232", "222"});
  kg->fill_layer(2, 7);
  kg->fill_layer(3, 5);
  for (Knot k : {Knot{0, 2}, Knot{2, 0}, Knot{4, 2}, Knot{2, 4}, Knot{-1, -1}}) {
    EXPECT_EQ(kg->code(k), 0);
    EXPECT_EQ(kg->num(k), 0);
    EXPECT_EQ(kg->mark(k), 0);
    // A write that got through would leave a 9 in the picture of layer 3 below.
    kg->set_mark(k, 9);
  }
  // (2,4) would be (3,1) through IND3 without the grid test.
  EXPECT_EQ(picture(*kg, 3), (Rows{"555", "555", "555"}));
  EXPECT_EQ(picture(*kg, 1), (Rows{"222", "232", "222"}));
  // Unlike the probes, at() ends the program for a knot outside the grid. EXPECT_EXIT runs it in a
  // child process, so the tests go on.
  EXPECT_EXIT(kg->at(3, 2, 4), ::testing::ExitedWithCode(1), "outside the grid");
}

// The end row is 10 + 2*3*(-1) = 4; the column direction is 0, so the column stays 4.
TEST(PartEnd, StartPlusStepsTimesLengthTimesDirection) {
  OpenPart p;
  p.PSROW = 10;
  p.PSCOL = 4;
  p.PDROW = -1;
  p.PDCOL = 0;
  p.PSTEP = 2;
  p.PNSTEP = 3;
  compute_part_end(p);
  EXPECT_EQ(p.end(), (Knot{4, 4}));
}

// Parts 1 and 3 both end at (3,3), while (1,1) is the start of part 1 and the end of part 2. These
// shared knots tell apart the search order, the skipping of part K itself and the matching of
// either end.
TEST(PartMeeting, FirstOtherPartStartingOrEndingAtTheKnot) {
  PartTable t;
  const Knot starts[] = {{1, 1}, {5, 5}, {9, 9}, {2, 2}};
  const Knot ends[] = {{3, 3}, {1, 1}, {3, 3}, {5, 5}};
  for (std::size_t i = 0; i < 4; ++i) {
    OpenPart& p = t.part(static_cast<std::int32_t>(i) + 1);
    p.PSROW = starts[i].row;
    p.PSCOL = starts[i].col;
    p.PEROW = ends[i].row;
    p.PECOL = ends[i].col;
  }
  // Part 4 is filled in all the same: it starts at (2,2) and ends at (5,5), so a search running
  // past NPARTS would return 4 for knot (2,2).
  t.NPARTS = 3;  // part 4 lies beyond the table
  struct Case {
    std::int32_t K;
    Knot knot;
    std::int32_t expected;
  };
  const Case cases[] = {
      {1, {3, 3}, 3},  // part 1 itself is passed over
      {2, {3, 3}, 1},  // the first of two in part order
      {1, {1, 1}, 2},  // met at its end knot
      {3, {5, 5}, 2},  // met at its start knot; part 4 is not looked at
      {1, {2, 2}, 0},
      {2, {5, 5}, 0},  // only the current part holds it
  };
  for (const Case& c : cases)
    EXPECT_EQ(part_meeting(t, c.K, c.knot), c.expected)
        << "K " << c.K << " knot " << c.knot.row << "," << c.knot.col;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct RestCase {
  const char* name;
  std::string text;
  std::int32_t NPARTS;
  Knot last_start;  // start knot of the last part read
};

class RestReader : public ::testing::TestWithParam<RestCase> {};

// The count is asserted first because it then serves as the index of the last part; an empty table
// has no part to look at.
TEST_P(RestReader, Parts) {
  const RestCase& c = GetParam();
  TextSource rest(c.text, "REST.AUX");
  const PartTable t = read_rest(rest);
  ASSERT_EQ(t.NPARTS, c.NPARTS);
  if (c.NPARTS > 0) {
    EXPECT_EQ(t.part(t.NPARTS).start(), c.last_start);
  }
}

// Each record has its own number as start row, so the start of the last part shows which record
// the reader stopped at.
std::string rest_lines(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k)
    s += std::to_string(k) + " 2 0 1 1 4 1.5 0.0 2\r\n";
  return s;
}

// A record is nine values, wherever the line breaks fall. The next record starts on a new line,
// and a record cut short by the end of the file is dropped without an error.
const RestCase rest_cases[] = {
    {"one_part", "3 4 0 1 2 5 10.0 0.0 2\r\n", 1, {3, 4}},
    {"twelve_records_ten_read", rest_lines(12), 10, {10, 2}},
    {"record_over_two_lines", "3 4 0 1\r\n 2 5 10.0 0.0 2\r\n7 8 1 0 1 1 0 0 1\r\n", 2,
     {7, 8}},
    {"rest_of_the_last_line_ignored", "3 4 0 1 2 5 10.0 0.0 2 99 98\r\n", 1, {3, 4}},
    {"incomplete_last_record", "3 4 0 1 2 5 10.0 0.0 2\r\n5 6 0 1 2\r\n", 1, {3, 4}},
    {"empty_file", "", 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Records, RestReader, ::testing::ValuesIn(rest_cases),
                         [](const auto& info) { return info.param.name; });

// A short last record just ends the table, but an unreadable value, here the fifth, stops the
// program with the file's name.
TEST(RestReader, AValueThatIsNotANumberIsFatal) {
  TextSource rest("3 4 0 1 x 5 10.0 0.0 2\r\n", "REST.AUX");
  EXPECT_EXIT(read_rest(rest), ::testing::ExitedWithCode(1), "REST.AUX");
}

// The eleventh value of the count record is the number of flow points, here 2. The group counts 2
// and 1 make three point records to skip; the 0 and the -3 add none. A wrong total would make the
// first flow point start on the wrong record.
TEST(AdjustReader, CountsGroupsAndFlowPoints) {
  // Record 1 with more values, the count record with fourteen values, a
  // group count of 0 and a negative one, then the point groups.
  TextSource adjust(
      "4 5 0.0 3.0 7 7\r\n"
      "2 0 -3 1 0 0 0 0 0 0 2 0 0 0\r\n"
      "1 1 0.5 0.5\r\n"
      "1 2 0.5 0.5\r\n"
      "2 2 0.5 0.5\r\n"
      "3 4 -1.5 2\r\n"
      "4 4 2.5 1\r\n",
      "ADJUST.AUX");
  // With false only the grid size is checked here; the other values on the line must not spill
  // into the count record.
  const AdjustHeader h = read_adjust_header(adjust, false);
  EXPECT_EQ(h.NROWS, 4);
  EXPECT_EQ(h.NCOLS, 5);
  const AdjustCounts c = read_adjust_counts(adjust);
  EXPECT_EQ(c.C(1), 2);
  EXPECT_EQ(c.C(3), -3);
  EXPECT_EQ(c.NFADJ, 2);
  skip_point_groups(adjust, c);
  const FlowPoint f1 = read_flow_point(adjust, true);
  EXPECT_EQ(f1.knot(), (Knot{3, 4}));
  EXPECT_EQ(f1.FLUX, -1.5f);
  EXPECT_EQ(f1.FPART, 2);
  EXPECT_EQ(f1.FSIGN, -1);
  const FlowPoint f2 = read_flow_point(adjust, true);
  EXPECT_EQ(f2.knot(), (Knot{4, 4}));
  EXPECT_EQ(f2.FPART, 1);
}

// NFADJ keeps the value as read, while flow_records() turns a negative count into 0 and so can
// bound a reading loop.
TEST(AdjustReader, ANegativeFlowPointCountReadsNoRecord) {
  TextSource adjust("0 0 0 0 0 0 0 0 0 0 -4\r\n", "ADJUST.AUX");
  const AdjustCounts c = read_adjust_counts(adjust);
  EXPECT_EQ(c.NFADJ, -4);
  EXPECT_EQ(c.flow_records(), 0);
}

// With true the header takes four values, and they may run on to a second line.
TEST(AdjustReader, TheExtentForTheGridStep) {
  TextSource adjust("4 5\r\n0.0 3.0\r\n", "ADJUST.AUX");
  const AdjustHeader h = read_adjust_header(adjust, true);
  EXPECT_EQ(h.X1, 0.0f);
  EXPECT_EQ(h.X2, 3.0f);
}

// A comma separates values just as a blank does. 6.25 is exact in binary, so the flux can be
// compared for equality.
TEST(FlowconReader, ReferenceInflowKnotAndFlux) {
  TextSource flowcon("2 3, 4 5 6.25\r\n", "FLOWCON.AUX");
  const FlowconHeader h = read_flowcon_header(flowcon);
  EXPECT_EQ(h.REFROW, 2);
  EXPECT_EQ(h.REFCOL, 3);
  EXPECT_EQ(h.FROW, 4);
  EXPECT_EQ(h.FCOL, 5);
  EXPECT_EQ(h.INFLUX, 6.25f);
}

// (4,5) is the last knot of the grid and must pass without ending the program; row 5 is the first
// one beyond it.
TEST(RequireInGrid, NamesTheKnotAndTheFile) {
  set_grid_dims(4, 5, "test grid");
  require_in_grid({4, 5}, "flow point 1", "ADJUST.AUX");
  EXPECT_EXIT(require_in_grid({5, 1}, "flow point 2", "ADJUST.AUX"),
              ::testing::ExitedWithCode(1),
              "flow point 2 \\(5,1\\) lies outside the grid.*ADJUST.AUX");
}

}  // namespace
}  // namespace suite::testing
