// VASKEL2 run as a program: the early ends, the choice of the flow points,
// the refusals with LOSE.AUX, the boundary field of small closed basins, the
// diagnoses in OPIS.AUX and the files in the way. Every basin is small
// enough to follow by hand; the comments give the reasoning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/basin_files.hpp"
#include "program_test.hpp"

namespace suite::testing {
namespace {

using Rows = std::vector<std::string>;

// A closed basin of 10 x 12 knots: land (0) round the edge, coast (2) on
// all four sides, water (1) inside. Numerical knots: rows 4-7, columns 4-9.
const Rows BASIN = {"000000000000", "022222222220", "021111111120",
                    "021111111120", "021111111120", "021111111120",
                    "021111111120", "021111111120", "022222222220",
                    "000000000000"};

Rows with_row(Rows rows, std::size_t row, const std::string& codes) {
  rows[row - 1] = codes;
  return rows;
}

// ADJUST.AUX: record 1 (the grid and its extent), the count record with
// NFADJ, the mosaic (rows longer than 80 codes take two lines), the
// flow-point records. By default NFADJ is the number of records and the
// grid step 0.5.
std::string adjust(const Rows& mosaic, const Rows& points,
                   const std::string& nfadj = "", std::string header = "") {
  const std::size_t nrows = mosaic.size();
  if (header.empty())
    header = std::to_string(nrows) + " " + std::to_string(mosaic[0].size()) +
             " 0.0 " + std::to_string(0.5 * static_cast<double>(nrows - 1));
  Rows lines = {header, "0 0 0 0 0 0 0 0 0 0 " +
                            (nfadj.empty() ? std::to_string(points.size())
                                           : nfadj)};
  for (const std::string& row : mosaic)
    for (std::size_t at = 0; at < row.size(); at += 80)
      lines.push_back(row.substr(at, 80));
  lines.insert(lines.end(), points.begin(), points.end());
  return crlf(lines);
}

// The console up to the first walk: the (/) before the summary, the
// summary, the (/) after it.
std::string summary(int points) {
  return "\r\n\r\nNo. of flow points at the coastal boundary is  " +
         std::to_string(points) + ".\r\n\r\n";
}

const std::string NO_FLOW_POINT = "\r\nThere is no flow point.\r\n\r\n";
const std::string NOTICE =
    "Only the first 9 flux points will be processed.\r\n\r\n";
const std::string NOT_CONNECTED =
    "\r\nPoints of the boundary and flow points are not"
    "\r\nconnected by the basin boundary around both sides.";
const std::string LOOK_INTO =
    "\r\n\r\n\r\nLook into file ANALYSIS.AUX for the diagnostic of error."
    "\r\n";

std::string net_flow_refusal(const std::string& percent) {
  return "\r\nThe processing is aborted because the net flow through all the"
         "\r\nflow points is not zero. Its relative error is :" +
         percent + " % .\r\n\r\n";
}

Outcome run_vaskel2(const WorkDir& dir) {
  return run_recording("VASKEL2", dir);
}

// The working directory of most runs: ADJUST.AUX and the flag-0 TEMEL1.AUX.
void put_basin(const WorkDir& dir, const std::string& adjust_text) {
  dir.put("ADJUST.AUX", adjust_text);
  dir.put("TEMEL1.AUX", TEMEL1);
}

// A run that reached its end (status 0, no fatal report) with this console.
void expect_end(const Outcome& r, const std::string& console) {
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  EXPECT_EQ(r.result.out, console);
}

// ------------------------------------------------------------ success

// Three flow points: P1 (2,6) with 10, P2 (9,7) with -6, P3 (6,2) with -4.
// P1: coastal neighbours (2,5), (2,7), so S = (2,7); the ring holds
// (4,4)..(4,8), centroid and anchor (4,6), midpoint (3,6). U = (2,0),
// V = (0,1): CR = 2, ISENSE = -1.
// P2: ring (7,5)..(7,9), anchor (7,7), midpoint (8,7). The walk runs right
// along row 2, down column 11 and left along row 9 to (9,8), where P2 is
// reached; no branch. Widened by two knots: rows 1-4 columns 4-12, columns
// 9-12 of every row, rows 7-10 columns 5-12. The cap at P1 (far knot
// (2,8), walked) keeps columns 6-8 of its square, the cap at P2 (far knot
// (9,9)) columns 7-9: the band gets -6 x -1 = 6.
// P3: ring (4,4), (5,4), (6,4), (7,4), centroid (5.5 -> 6, 4), anchor
// (6,4), midpoint (6,3). The walk goes on along row 9 and up column 2 to
// (7,2). Its widening adds columns 1-4 of rows 4-10 and all of rows 7-10;
// the cap at P3 (far knot (8,2)) keeps rows 6-8 of its square: the band
// gets -4 x -1 = 4. Where both bands meet the field is 10.
TEST(Vaskel2Success, ThreeFlowPoints) {
  WorkDir dir;
  put_basin(dir, adjust(BASIN, {"2 6 10.0", "9 7 -6.0", "6 2 -4.0"}));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(3) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   6  -.1000E+02", "   9   7   .6000E+01",
                  "   6   2   .4000E+01"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with({"00000AAAAAAA", "00000AAAAAAA", "00000AAAAAAA",
                         "00000AAAAAAA", "00000000AAAA", "44440000AAAA",
                         "444444AAAAAA", "444444AAAAAA", "444444AAAAAA",
                         "444444AAAAAA"},
                        {{'0', " .0000E+00"},
                         {'4', " .4000E+01"},
                         {'A', " .1000E+02"}}));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "TEMEL1.AUX"}));
}

// A spur (3,9), (4,9) off the upper coast. At (2,9) the walk has two
// candidates: it stores (2,9) and goes on along the coast to P2. Reaching
// it with the entry unread, it stores the sentinel, resumes at (2,9)
// without a record, walks the spur to its dead end and takes the sentinel
// with one progress record. The spur widens the band over columns 7-11 of
// rows 1-6. Fluxes 21 and -19: the relative error is exactly 0.05 and
// passes; the band gets -19 x -1 = 19.
TEST(Vaskel2Success, SideBranchJoinsTheBand) {
  WorkDir dir;
  const Rows spur = with_row(with_row(BASIN, 3, "021111112120"), 4,
                             "021111112120");
  put_basin(dir, adjust(spur, {"2 6 21.0", "9 7 -19.0"}));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(2) + "\r\n\r\nTraying to connect boundary points.\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   6  -.2100E+02", "   9   7   .1900E+02"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with({"00000BBBBBBB", "00000BBBBBBB", "00000BBBBBBB",
                         "00000BBBBBBB", "000000BBBBBB", "000000BBBBBB",
                         "000000BBBBBB", "000000BBBBBB", "000000BBBBBB",
                         "000000BBBBBB"},
                        {{'0', " .0000E+00"}, {'B', " .1900E+02"}}));
}

// Every flux 0: nothing flows, so nothing is out of balance (the ratio
// would be 0/0). The run goes on and the field stays 0.
TEST(Vaskel2Success, AllFluxesZero) {
  WorkDir dir;
  put_basin(dir, adjust(BASIN, {"2 6 0.0", "9 7 0.0"}));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(2) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   6   .0000E+00", "   9   7   .0000E+00"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with(Rows(10, std::string(12, '0')),
                        {{'0', " .0000E+00"}}));
}

// ------------------------------------------------------------ early ends

struct EarlyEnd {
  const char* name;
  bool rest;             // REST.AUX present
  bool with_adjust;
  Rows points;
  std::string nfadj;     // "" for the number of records
  std::string console;
};

const EarlyEnd early_ends[] = {
    // A basin with an open boundary: nothing is read, ADJUST.AUX not even
    // looked for.
    {"rest_present", true, false, {}, "", ""},
    {"rest_present_with_adjust", true, true, {"2 6 1.0", "9 7 -1.0"}, "", ""},
    {"no_flow_point_record", false, true, {}, "0", ""},
    {"negative_count", false, true, {"2 6 1.0"}, "-1", NO_FLOW_POINT},
    // On water, on land, outside the grid: none is a flow point.
    {"no_record_on_the_coast", false, true,
     {"3 6 1.0", "1 1 -1.0", "0 5 1.0", "11 5 1.0", "5 13 1.0", "-7 99 1.0"},
     "", NO_FLOW_POINT},
};

class Vaskel2EarlyEnd : public ::testing::TestWithParam<EarlyEnd> {};

TEST_P(Vaskel2EarlyEnd, NothingWritten) {
  const EarlyEnd& c = GetParam();
  WorkDir dir;
  Rows before;
  if (c.rest) dir.put("REST.AUX", crlf({"9 3 0 1 1 7 0.0 0.0 2"}));
  if (c.with_adjust) dir.put("ADJUST.AUX", adjust(BASIN, c.points, c.nfadj));
  dir.put("TEMEL1.AUX", TEMEL1);
  before = dir.names();
  const Outcome r = run_vaskel2(dir);
  expect_end(r, c.console);
  EXPECT_EQ(r.names, before);
  EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
}

INSTANTIATE_TEST_SUITE_P(Vaskel2, Vaskel2EarlyEnd,
                         ::testing::ValuesIn(early_ends),
                         [](const auto& info) { return info.param.name; });

// -------------------------------------- choice of points, net-flow refusal

struct NetFlowCase {
  const char* name;
  Rows points;
  std::string console;
};

// Nine coastal knots of the basin: rows 2 and 9, columns 3-7.
const Rows NINE = {"2 3 1.0", "2 4 1.0", "2 5 1.0", "2 6 1.0", "2 7 1.0",
                   "9 3 1.0", "9 4 1.0", "9 5 1.0", "9 6 1.0"};

Rows nine_then(const Rows& more) {
  Rows r = NINE;
  r.insert(r.end(), more.begin(), more.end());
  return r;
}

const NetFlowCase net_flow_cases[] = {
    // 1/19 = 5.3 %: refused.
    {"just_above_five_percent", {"2 6 10.0", "9 7 -9.0"},
     net_flow_refusal("  5.3")},
    {"single_point", {"2 6 3.0"}, net_flow_refusal("100.0")},
    // Records off the coast are passed over and not summed: 10 and -9
    // again.
    {"records_off_the_coast_not_summed",
     {"5 5 50.0", "2 6 10.0", "0 0 -50.0", "9 7 -9.0", "99 2 5.0"},
     net_flow_refusal("  5.3")},
    // Nine points, no notice.
    {"nine_records", NINE, net_flow_refusal("100.0")},
    // A tenth record follows the ninth accepted point: the notice, even
    // though that record is on land; it is not read.
    {"tenth_on_land", nine_then({"1 1 -9.0"}),
     NOTICE + net_flow_refusal("100.0")},
    // Twelve records, the third on water: records 1, 2 and 4-10 are
    // accepted (their sum 7 - 2 = 5 of 9, 55.6 %), the notice comes once,
    // and records 11 and 12 (not numbers) are never read.
    {"twelve_records_third_on_water",
     {"2 3 1.0", "2 4 1.0", "5 5 -30.0", "2 5 1.0", "2 6 1.0", "2 7 1.0",
      "9 3 1.0", "9 4 1.0", "9 5 -1.0", "9 6 -1.0", "x y z", "x y z"},
     NOTICE + net_flow_refusal(" 55.6")},
    // Every record is read into the same row, column and flux: a value left
    // empty keeps what the record before gave it. Here the second record's
    // flux is 4.0 again: 4 + 4 - 10 = -2 of 18, 11.1 %.
    {"empty_flux_keeps_the_record_before",
     {"2 6 4.0", "2 7 /", "9 7 -10.0"}, net_flow_refusal(" 11.1")},
    // The same holds after a record that was passed over: (5,6) is water,
    // so its 50.0 is not summed, but the next record keeps column 6 and the
    // flux 50.0 and lies on the coast at (2,6): 50 - 10 = 40 of 60, 66.7 %.
    {"empty_values_keep_a_passed_over_record",
     {"5 6 50.0", "2,,1*", "9 7 -10.0"}, net_flow_refusal(" 66.7")},
};

class Vaskel2NetFlow : public ::testing::TestWithParam<NetFlowCase> {};

TEST_P(Vaskel2NetFlow, RefusedWithLoseAux) {
  const NetFlowCase& c = GetParam();
  WorkDir dir;
  put_basin(dir, adjust(BASIN, c.points));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, c.console);
  // One free-format record: a blank and NROWS in 11 columns.
  EXPECT_EQ(dir.get("LOSE.AUX"), crlf({"          10"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "LOSE.AUX", "TEMEL1.AUX"}));
}

INSTANTIATE_TEST_SUITE_P(Vaskel2, Vaskel2NetFlow,
                         ::testing::ValuesIn(net_flow_cases),
                         [](const auto& info) { return info.param.name; });

// Fluxes 1.0, 1.1 and -1.9 summed in 32-bit reals give a relative error
// that does not exceed the 32-bit 0.05, so the run goes on; the same
// fluxes summed in double precision would come to 0.0500000119 and be
// refused.
TEST(Vaskel2NetFlowSums, KeptIn32BitReals) {
  WorkDir dir;
  put_basin(dir, adjust(BASIN, {"2 6 1.0", "9 7 1.1", "6 2 -1.9"}));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(3) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   6  -.1000E+01", "   9   7  -.1100E+01",
                  "   6   2   .1900E+01"}));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "TEMEL1.AUX"}));
}

// ---------------------------------------------------- circulation refusal

// 12 x 14: flow point 1 at (6,5) sits between (6,4) and (6,6) on a line of
// coast across a corner whose knots above and below, (5,5) and (7,5), are
// code 3. Land in columns 1-4 leaves numerical knots only from column 7
// on: the ring holds (4,7)..(8,7), anchor (6,7), straight ahead of
// S = (6,6): CR = 0, and no water knot beside the point decides. Flow point
// 2 (11,9) passes its analysis first.
const Rows ROUGH = {"00000000000000", "00002222222220", "00002111111120",
                    "00002111111120", "00003111111120", "00022211111120",
                    "00003111111120", "00002111111120", "00002111111120",
                    "00002111111120", "00002222222220", "00000000000000"};

std::string circulation_refusal(const std::string& step) {
  const auto pad = [](std::string s) {
    s.resize(74, ' ');
    return s;
  };
  return summary(2) + "\r\n" +
         pad("The anti clock-wise direction cannot be determined due to the") +
         "\r\n" +
         pad("roughness of grid. The F-point with the grid coordinates:  ") +
         "\r\nx=   6 and y=   5 must be shifted by one grid step."
         "\r\nwhich is equal to " +
         step + " km in the user units.\r\n\r\n\r\n" +
         pad("After adjusting the user file, run OSTRELD with RETRYING!") +
         "\r\n";
}

TEST(Vaskel2Circulation, RefusedWithLoseAux) {
  // Record 1 as usual (step 5.5/11), or with three values only: the read
  // of four values takes the first count of the next line, 0, as X2, so
  // the step is (0 - -5.5)/11 again.
  for (const std::string header : {"12 14 0.0 5.5", "12 14 -5.5"}) {
    WorkDir dir;
    put_basin(dir, adjust(ROUGH, {"6 5 5.0", "11 9 -5.0"}, "", header));
    const Outcome r = run_vaskel2(dir);
    EXPECT_EQ(r.result.status, 0) << header << r.result.err;
    EXPECT_EQ(r.result.out, circulation_refusal("  .50E+00")) << header;
    EXPECT_EQ(dir.get("LOSE.AUX"), crlf({"  12  14"})) << header;
    EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1) << header;
    EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "LOSE.AUX", "TEMEL1.AUX"}))
        << header;
  }
}

// ------------------------------------------------------------ diagnoses

struct DiagnosisCase {
  const char* name;
  Rows mosaic;
  Rows points;
  std::string console;  // behind the summary
  Rows opis;
  bool opier = false;   // OPIER.AUX present
};

Rows concat(std::initializer_list<Rows> parts) {
  Rows all;
  for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The basin with a spur (3,7), (4,7) below the start knot (2,7).
const Rows SPUR = with_row(with_row(BASIN, 3, "021111211120"), 4,
                           "021111211120");

// 12 x 12 with an inlet at the top: flow point 1 (3,6) in it is two rows
// and more away from the numerical knots, rows 7-9, columns 4-9.
const Rows INLET = {"000000000000", "000002220000", "000002120000",
                    "000002120000", "022222122220", "021111111120",
                    "021111111120", "021111111120", "021111111120",
                    "021111111120", "022222222220", "000000000000"};

// 10 x 9: the coast turns down at the start knot (2,7); flow point 2 at
// (3,7) is reached in the walk's first step, before any knot is walked.
const Rows CORNER = {"000000000", "022222200", "021111200", "021111200",
                     "021111200", "021111200", "021111200", "021111200",
                     "022222200", "000000000"};

const DiagnosisCase diagnosis_cases[] = {
    // A gap in the coast at (5,11) (code 3): the walk from S runs down
    // column 11 to (4,11) and finds no way on. The walk marks: 1 on the
    // fixed knots of both points, 2 on the walked ones.
    {"walk_dead_end_index_1", with_row(BASIN, 5, "021111111130"),
     {"2 6 10.0", "9 7 -10.0"}, "\r\n\r\n" + NOT_CONNECTED + LOOK_INTO,
     concat({{" The value of the error index:   1", "",
              " The following flow point on the boundary:", "", "   9   7",
              "", "", " should be conneceted with the flow points.", "",
              "   2   6", "", "", " And look at the unsuccessful try!", ""},
             {"000000000000", "000001122220", "000001000020", "000001000020",
              "000000000000", "000000000000", "000000100000", "000000100000",
              "000000100000", "000000000000"},
             {"", ""}})},
    // The walk reaches flow point 2 at once; no walked coastal knot lies on
    // the ring around flow point 1 (the coast beside it was only widened),
    // so its end cap fails. The dump holds the band before the caps: the
    // anchors (4,5), (5,5) and midpoints (3,5), (4,6) keep mark 1.
    {"end_cap_index_1", CORNER, {"2 6 5.0", "3 7 -5.0"},
     NOT_CONNECTED + LOOK_INTO,
     concat({{" The value of the error index:   1", "",
              " The following flow point on the boundary:", "", "   3   7",
              "", "", " should be conneceted with the flow points.", "",
              "   2   6", "", "", " And look at the unsuccessful try!", ""},
             {"000222222", "000221122", "000212122", "000211222", "000012222",
              "000000000", "000000000", "000000000", "000000000",
              "000000000"},
             {"", ""}})},
    // Flow point 2 at the tip of a spur: one coastal 4-neighbour. The codes
    // in four-column fields, twelve to a grid row: ten, then two.
    {"not_surrounded_index_2", with_row(BASIN, 3, "021111112120"),
     {"2 6 10.0", "3 9 -10.0"}, LOOK_INTO,
     concat({{" The value of the error index:   2", "",
              " The flow point at   3   9 is not surrounded by boundary "
              "knots.",
              "", ""},
             {"   0   0   0   0   0   0   0   0   0   0", "   0   0",
              "   0   2   2   2   2   2   2   2   2   2", "   2   0",
              "   0   2   1   1   1   1   1   1   2   1", "   2   0"},
             [] {
               Rows r;
               for (int i = 0; i < 5; ++i) {
                 r.push_back("   0   2   1   1   1   1   1   1   1   1");
                 r.push_back("   2   0");
               }
               return r;
             }(),
             {"   0   2   2   2   2   2   2   2   2   2", "   2   0",
              "   0   0   0   0   0   0   0   0   0   0", "   0   0"}})},
    {"no_numerical_knot_on_the_ring_index_3", INLET,
     {"3 6 5.0", "11 6 -5.0"}, LOOK_INTO,
     concat({{" The value of the error index:   3", "",
              " The following flow point on the boundary:", "", "   3   6",
              "", "",
              " must be surrounded by numerical knots denoted by  an asterix.",
              ""},
             {"000000000000", "000002220000", "000002120000", "000002120000",
              "022222122220", "021111111120", "021******120", "021******120",
              "021******120", "021111111120", "022222222220",
              "000000000000"}})},
    // Flow point 2 (3,7) on the spur: ring (4,5), (4,9), (5,5)..(5,9),
    // anchor (5,7), midpoint (4,7), a numerical knot of code 2.
    {"numerical_midpoint_index_4", SPUR, {"2 6 10.0", "3 7 -10.0"},
     LOOK_INTO,
     concat({{" The value of the error index:   4", "",
              " The following flow point on the boundary:", "", "   3   7",
              "", "", " should not have a numerical knot in its neighbourhood.",
              "", "", "", " And look at the unsuccessful try!", ""},
             {"000000000000", "022222222220", "021111211120", "021******120",
              "021******120", "021******120", "021******120", "021111111120",
              "022222222220", "000000000000"}})},
};

class Vaskel2Diagnosis : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(Vaskel2Diagnosis, OpisAndConsoleLineNoOutputs) {
  const DiagnosisCase& c = GetParam();
  WorkDir dir;
  put_basin(dir, adjust(c.mosaic, c.points));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(2) + c.console);
  EXPECT_EQ(dir.get("OPIS.AUX"), crlf(c.opis));
  EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "TEMEL1.AUX"}));
}

INSTANTIATE_TEST_SUITE_P(Vaskel2, Vaskel2Diagnosis,
                         ::testing::ValuesIn(diagnosis_cases),
                         [](const auto& info) { return info.param.name; });

// With OPIER.AUX no knot beside the spur is numerical: the midpoint (4,7)
// no longer is, the anchor of flow point 1 moves to (4,5), and the run gets
// as far as the end cap at flow point 1, which finds no walked knot.
TEST(Vaskel2Diagnosis, OpierDecidesWhichKnotsAreNumerical) {
  WorkDir dir;
  put_basin(dir, adjust(SPUR, {"2 6 10.0", "3 7 -10.0"}));
  dir.put("OPIER.AUX", "");
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(2) + NOT_CONNECTED + LOOK_INTO);
  EXPECT_EQ(dir.get("OPIS.AUX").substr(0, 36),
            " The value of the error index:   1\r\n");
}

// A walk longer than 500 steps. 13 x 100: the pond of the basin in columns
// 1-12, its upper coast running on along row 2 to column 99, from there a
// coast of single knots snaking through the land, rows 4, 6, 8, 10 and 12
// joined at alternate ends. At (2,11) the walk stores the way down column
// 11 and goes on to the right: step 92 reaches (2,99), step 500 (12,45),
// and the walk fails without an empty record before the two text records.
TEST(Vaskel2Diagnosis, WalkOverFiveHundredSteps) {
  Rows mosaic(13, std::string(100, '0'));
  for (std::size_t i = 1; i < 9; ++i) mosaic[i].replace(0, 12, BASIN[i]);
  mosaic[1].replace(11, 88, std::string(88, '2'));  // row 2 to column 99
  for (std::size_t row : {4, 6, 8, 10, 12})
    mosaic[row - 1].replace(12, 87, std::string(87, '2'));  // cols 13-99
  for (std::size_t row : {3, 7, 11}) mosaic[row - 1][98] = '2';
  for (std::size_t row : {5, 9}) mosaic[row - 1][12] = '2';

  // The marks at the failure: the fixed knots (1) and the first 500 knots
  // of the walk (2).
  Rows marks(13, std::string(100, '0'));
  for (auto [i, j] : {std::pair{2, 6}, {2, 7}, {4, 6}, {3, 6}, {9, 7},
                      {7, 7}, {8, 7}})
    marks[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = '1';
  std::vector<std::pair<int, int>> path;
  for (int j = 8; j <= 99; ++j) path.push_back({2, j});
  for (int row = 3; row <= 12; ++row) {
    const bool rightwards = row % 4 == 2;  // rows 6 and 10
    if (row % 2 == 1) {
      path.push_back({row, row % 4 == 3 ? 99 : 13});
    } else {
      for (int k = 0; k < 87; ++k)
        path.push_back({row, rightwards ? 13 + k : 99 - k});
    }
  }
  ASSERT_EQ(path[91], (std::pair{2, 99}));
  ASSERT_EQ(path[499], (std::pair{12, 45}));
  for (std::size_t s = 0; s < 500; ++s)
    marks[static_cast<std::size_t>(path[s].first - 1)]
         [static_cast<std::size_t>(path[s].second - 1)] = '2';
  Rows dump;
  for (const std::string& row : marks) {
    dump.push_back(row.substr(0, 80));
    dump.push_back(row.substr(80));
  }

  WorkDir dir;
  put_basin(dir, adjust(mosaic, {"2 6 10.0", "9 7 -10.0"}));
  const Outcome r = run_vaskel2(dir);
  expect_end(r, summary(2) + NOT_CONNECTED + LOOK_INTO);
  EXPECT_EQ(dir.get("OPIS.AUX"),
            crlf(concat({{" The value of the error index:   1", "",
                          " The following flow point on the boundary:", "",
                          "   9   7", "", "",
                          " should be conneceted with the flow points.", "",
                          "   2   6", "", "",
                          " And look at the unsuccessful try!", ""},
                         dump,
                         {"", ""}})));
  EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "TEMEL1.AUX"}));
}

// ------------------------------------------------------- fatal errors

struct FatalCase {
  const char* name;
  std::string adjust;      // "" for none
  Rows already;            // files present before the run ("name=text")
  bool temel1;
  std::string named;       // the file the report names
  Rows left;               // the files after the run
};

std::string adjust_ok() { return adjust(BASIN, {"2 6 10.0", "9 7 -10.0"}); }

const FatalCase fatal_cases[] = {
    {"adjust_missing", "", {}, true, "ADJUST.AUX", {"TEMEL1.AUX"}},
    {"grid_of_more_than_5000_knots",
     crlf({"71 71 0.0 35.0", "0 0 0 0 0 0 0 0 0 0 1"}), {}, true,
     "ADJUST.AUX", {"ADJUST.AUX", "TEMEL1.AUX"}},
    // Fewer flow-point records than the count announces.
    {"flow_point_records_missing", adjust(BASIN, {"2 6 10.0"}, "2"), {}, true,
     "ADJUST.AUX", {"ADJUST.AUX", "TEMEL1.AUX"}},
    {"flow_point_not_a_number", adjust(BASIN, {"2 6 ten"}), {}, true,
     "ADJUST.AUX", {"ADJUST.AUX", "TEMEL1.AUX"}},
    // Sixteen numerical knots around a flow point on a pier in open water
    // do not fit the ring list of fifteen.
    {"ring_of_sixteen_numerical_knots",
     adjust({"00000000000000", "02222222222220", "02111111111120",
             "02111111111120", "02111111111120", "02111111111120",
             "02112221111120", "02111111111120", "02111111111120",
             "02111111111120", "02111111111120", "02111111111120",
             "02222222222220", "00000000000000"},
            {"7 6 1.0", "13 7 -1.0"}),
     {}, true, "ADJUST.AUX", {"ADJUST.AUX", "TEMEL1.AUX"}},
    // Fluxes whose sum on the knots where two bands meet leaves the 32-bit
    // reals (their absolute sum is infinite, so the net-flow test passes):
    // no field of asterisks, and neither output is written.
    {"field_beyond_32_bit_reals",
     adjust(BASIN, {"2 6 3.4E38", "9 7 -3.4E38", "6 2 -3.4E38"}), {}, true,
     "ADJUST.AUX", {"ADJUST.AUX", "TEMEL1.AUX"}},
    // Outputs left from an earlier run stay as they were.
    {"lose_present_at_refusal", adjust(BASIN, {"2 6 1.0"}),
     {"LOSE.AUX=old"}, true, "LOSE.AUX",
     {"ADJUST.AUX", "LOSE.AUX", "TEMEL1.AUX"}},
    {"opis_present_at_diagnosis",
     adjust(with_row(BASIN, 5, "021111111130"), {"2 6 10.0", "9 7 -10.0"}),
     {"OPIS.AUX=old"}, true, "OPIS.AUX",
     {"ADJUST.AUX", "OPIS.AUX", "TEMEL1.AUX"}},
    {"floflx_present", adjust_ok(), {"FLOFLX.AUX=old"}, true, "FLOFLX.AUX",
     {"ADJUST.AUX", "FLOFLX.AUX", "TEMEL1.AUX"}},
    // FLOFLX.AUX is complete before TEMEL1.AUX is looked for.
    {"temel1_missing", adjust_ok(), {}, false, "TEMEL1.AUX",
     {"ADJUST.AUX", "FLOFLX.AUX"}},
};

class Vaskel2Fatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(Vaskel2Fatal, StatusOneFilesAsTheyWere) {
  const FatalCase& c = GetParam();
  WorkDir dir;
  if (!c.adjust.empty()) dir.put("ADJUST.AUX", c.adjust);
  if (c.temel1) dir.put("TEMEL1.AUX", TEMEL1);
  for (const std::string& f : c.already) {
    const std::size_t eq = f.find('=');
    dir.put(f.substr(0, eq), f.substr(eq + 1));
  }
  const Outcome r = run_vaskel2(dir);
  EXPECT_EQ(r.result.status, 1);
  EXPECT_NE(r.result.err.find(c.named), std::string::npos) << r.result.err;
  EXPECT_EQ(r.names, c.left);
  for (const std::string& f : c.already)
    EXPECT_EQ(dir.get(f.substr(0, f.find('='))), "old");
  if (c.temel1) {
    EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
  } else {
    EXPECT_EQ(dir.get("FLOFLX.AUX"),
              crlf({"   2   6  -.1000E+02", "   9   7   .1000E+02"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Vaskel2, Vaskel2Fatal, ::testing::ValuesIn(fatal_cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace suite::testing
