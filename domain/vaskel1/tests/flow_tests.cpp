// VASKEL1 from the flow points to its outputs: the approach to each flow
// point, the distribution of its flux, FLOFLX.AUX and TEMEL1.AUX, and the
// diagnoses in OPIS.AUX. Every basin here is small enough to follow by hand;
// the comments give the reasoning behind each expected field.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "../../tests/basin_files.hpp"
#include "program_test.hpp"

namespace suite::testing {
namespace {

using Rows = std::vector<std::string>;

// A 10 x 12 basin: land (0) around, coast (2) on three sides, the open
// boundary (3) along row 9 as one part of 8 knots from (9,3) to (9,10).
// Each end knot has one code-3 neighbour, so both exclusion counts are 1
// and the half-cosine rises over the six middle knots of the part:
// P = 0, 0, .0955, .3455, .6545, .9045, 1, 1.
// Numerical knots: rows 4-7, columns 4-9 (edge knots on the rim).
const Rows BASIN = {"000000000000", "022222222220", "021111111120",
                    "021111111120", "021111111120", "021111111120",
                    "021111111120", "021111111120", "023333333320",
                    "000000000000"};

// The basin with one row replaced.
Rows basin_with(std::size_t row, const std::string& codes) {
  Rows b = BASIN;
  b[row - 1] = codes;
  return b;
}

const std::string REST = crlf({"9 3 0 1 1 7 0.0 0.0 2"});

std::string adjust(const Rows& mosaic, const std::vector<std::string>& points) {
  Rows lines = {std::to_string(mosaic.size()) + " " +
                    std::to_string(mosaic.front().size()) + " 0.0 4.5",
                "0 0 0 0 0 0 0 0 0 0 " + std::to_string(points.size())};
  lines.insert(lines.end(), mosaic.begin(), mosaic.end());
  lines.insert(lines.end(), points.begin(), points.end());
  return crlf(lines);
}

// FLOWCON.AUX for the basin: reference knot, inflow knot, INFLUX 4.0 and a
// field of 0.5 everywhere (10 rows of 12 values, ten to a line).
std::string flowcon(const std::string& reference, const std::string& inflow) {
  Rows lines = {reference + " " + inflow + " 4.0"};
  const std::string ten(
      " .5000E+00 .5000E+00 .5000E+00 .5000E+00 .5000E+00"
      " .5000E+00 .5000E+00 .5000E+00 .5000E+00 .5000E+00");
  for (int i = 0; i < 10; ++i) {
    lines.push_back(ten);
    lines.push_back(" .5000E+00 .5000E+00");
  }
  return crlf(lines);
}

// What the console shows before the flow points.
std::string summary(bool inflow, int points) {
  std::string s = "\r\n";
  if (inflow) s += "\r\nThere exists a continuous inflow of water.";
  s += "\r\nNo. of flow points at the coastal boundary is " +
       std::to_string(points) + ".";
  s += "\r\nNo. of parts of the open boundary is 1.\r\n";
  return s;
}

const std::string NOT_CONNECTED =
    "\r\n\r\nPoints of the open boundary and flow points are not"
    "\r\nconnected by the basin boundary around both sides.";
const std::string LOOK_INTO =
    "\r\n\r\n\r\nLook into file ANALYSIS.AUX for the diagnostic of error. "
    "\r\n";

Outcome run_vaskel1(const WorkDir& dir) {
  return run_recording("VASKEL1", dir);
}

// ------------------------------------------------------------ success

// One flow point on the upper coast at (2,8), flux 10, nearer the end knot
// (D1 = 12, D2 = 9): the walk starts at (9,10), its inner knot is (9,9).
// The probe (10,10) is land: the sign stays, FLOFLX.AUX shows -10.
// The walk goes up column 11 and left along row 2; widened by one ring it
// covers columns 10-12 and, near both ends, columns 8-12 of rows 1-3 and
// 8-10. Around the flow point the ring holds the numerical knots
// (4,6)..(4,9), centroid (4,8) = the anchor; the far knot is the walked
// (2,10), so the end cap keeps columns 8-10 of rows 1-4 (adding (4,8),
// (4,9)) and drops nothing the band held. The band gets 10.0. Along the
// part from (9,10): knots 1-3 lie in the band; knots 4-6, (9,7) (9,6)
// (9,5), get 10 x (1 - P) = 6.545, 3.455, .9549, copied to rows 8 and 10;
// knots 7 and 8 get 0.
TEST(FlowSuccess, HalfCosineOverThePart) {
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("ADJUST.AUX", adjust(BASIN, {"2 8 10.0 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const Outcome r = run_vaskel1(dir);
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  EXPECT_EQ(r.result.out, summary(false, 1) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2   8  -.1000E+02"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with({"0000000BBBBB", "0000000BBBBB", "0000000BBBBB",
                         "0000000BBBBB", "000000000BBB", "000000000BBB",
                         "000000000BBB", "0000cbaBBBBB", "0000cbaBBBBB",
                         "0000cbaBBBBB"},
                        {{'0', " .0000E+00"},
                         {'B', " .1000E+02"},
                         {'a', " .6545E+01"},
                         {'b', " .3455E+01"},
                         {'c', " .9549E+00"}}));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "REST.AUX", "TEMEL1.AUX"}));
}

// Two flow points on the one part, 15 at (2,5) and -15 at (2,8).
// (2,5) is nearer the start knot; walked from it, the probe (8,3) is water,
// so FLUX and FSIGN turn: the band gets -15 and FLOFLX.AUX shows -15 again.
// Its band: columns 1-3, and columns 4-5 in rows 1-3 and 8-10; ring
// (4,4)..(4,7), centroid (4,6) = anchor, far knot (2,3): the end cap keeps
// the knots with row offset >= 2 x column offset, so (1,5) leaves the band
// and (4,4)..(4,6) join it. The part from (9,3): (9,6) (9,7) (9,8) get
// -9.818, -5.182, -1.432. (2,8) is walked from the end as in the test
// above, its sign kept (FLOFLX.AUX: 15), its band gets -15, and the part
// from (9,10) adds -9.818 at (9,7) and -5.182 at (9,6): both sum to -15,
// and (9,5) and (9,8), in one band each, carry -15 - 1.432. The side knots
// show the values after the second flow point.
TEST(FlowSuccess, TwoFlowPointsOnOnePartAddUp) {
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("ADJUST.AUX", adjust(BASIN, {"2 5 15.0 1", "2 8 -15.0 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const Outcome r = run_vaskel1(dir);
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, summary(false, 2) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   5  -.1500E+02", "   2   8   .1500E+02"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with({"FFFF000FFFFF", "FFFFF00FFFFF", "FFFFF00FFFFF",
                         "FFFFFF0FFFFF", "FFF000000FFF", "FFF000000FFF",
                         "FFF000000FFF", "FFFFGFFGFFFF", "FFFFGFFGFFFF",
                         "FFFFGFFGFFFF"},
                        {{'0', " .0000E+00"},
                         {'F', "-.1500E+02"},
                         {'G', "-.1643E+02"}}));
}

// The continuous inflow (2,5), INFLUX 4 (flow point 1, FLUX -4), then the
// flow point (2,8) with 10. The inflow is walked from the start knot and
// its probe (8,3) is water: FLUX 4, FSIGN +1 (FLOFLX.AUX: 4, unchanged).
// The reference knot (5,6) is not in its band (columns 1-3, and columns
// 4-5 in rows 1-3 and 8-10; no end cap for the inflow): every other knot
// gets +1 x 0.5, the band 4. The part from (9,3): (9,6) .5 + 2.618,
// (9,7) .5 + 1.382, (9,8) .5 + .382, (9,9) and (9,10) .5, each copied to
// rows 8 and 10. Then (2,8) as in the first test adds 10 on its band (.5
// becomes 10.5, (8..10,8) .882 becomes 10.88) and along the part from
// (9,10): (9,7) 1.882 + 6.545, (9,6) 3.118 + 3.455, (9,5) 4 + .955,
// (9,4) and (9,3) 4 + 0.
TEST(FlowSuccess, ContinuousInflowThenAFlowPoint) {
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("FLOWCON.AUX", flowcon("5 6", "2 5"));
  dir.put("ADJUST.AUX", adjust(BASIN, {"2 8 10.0 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const Outcome r = run_vaskel1(dir);
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, summary(true, 1) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   5   .4000E+01", "   2   8  -.1000E+02"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with({"FFFFFhhTTTTT", "FFFFFhhTTTTT", "FFFFFhhTTTTT",
                         "FFFhhhhTTTTT", "FFFhhhhhhTTT", "FFFhhhhhhTTT",
                         "FFFhhhhhhTTT", "FFFFabcUTTTT", "FFFFabcUTTTT",
                         "FFFFabcUTTTT"},
                        {{'F', " .4000E+01"},
                         {'h', " .5000E+00"},
                         {'T', " .1050E+02"},
                         {'U', " .1088E+02"},
                         {'a', " .4955E+01"},
                         {'b', " .6573E+01"},
                         {'c', " .8427E+01"}}));
}

// The continuous inflow alone. Its first walk, from the start knot, passes
// the reference knot, so it is walked again from the end knot (9,10): up
// column 11 and left along row 2. The probe there is land, so the sign the
// first probe turned stays (FLUX 4). Band: columns 10-12, and columns 5-9
// of rows 1-3, 8-9 of rows 8-10; the rest 0.5. The part from (9,10):
// (9,7) (9,6) (9,5) get .5 + 2.618, 1.382, .382; (9,4) and (9,3) .5.
// With the reference knot (3,5) both walks pass it: the second is kept,
// with the same result (the retry runs once, never back and forth).
TEST(FlowSuccess, InflowRetriedFromTheOtherEnd) {
  for (const std::string reference : {"5 2", "3 5"}) {
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("FLOWCON.AUX", flowcon(reference, "2 5"));
    dir.put("ADJUST.AUX", adjust(BASIN, {}));
    dir.put("TEMEL1.AUX", TEMEL1);
    const Outcome r = run_vaskel1(dir);
    EXPECT_EQ(r.result.status, 0) << reference << r.result.err;
    EXPECT_EQ(r.result.out, summary(true, 0) + "\r\n") << reference;
    EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2   5   .4000E+01"}))
        << reference;
    EXPECT_EQ(dir.get("TEMEL1.AUX"),
              temel1_with({"hhhhFFFFFFFF", "hhhhFFFFFFFF", "hhhhFFFFFFFF",
                           "hhhhhhhhhFFF", "hhhhhhhhhFFF", "hhhhhhhhhFFF",
                           "hhhhhhhhhFFF", "hhhhcbaFFFFF", "hhhhcbaFFFFF",
                           "hhhhcbaFFFFF"},
                          {{'F', " .4000E+01"},
                           {'h', " .5000E+00"},
                           {'a', " .3118E+01"},
                           {'b', " .1882E+01"},
                           {'c', " .8820E+00"}}))
        << reference;
  }
}

// The start knot (9,3) with three code-3 neighbours, (8,2), (8,4) and
// (9,4): 2 - 3 would be a negative exclusion count; it counts as 0, so the
// half-cosine rises over knots 1-7 (P = 0, .067, .25, .5, .75, .933, 1, 1).
// The flow point (2,5), flux 10, is walked from the start knot (probe
// (8,3) water: the band carries -10) as in the test of two flow points;
// along the part (9,6) (9,7) (9,8) get -5, -2.5, -.6699.
TEST(FlowSuccess, EndKnotWithThreeOpenNeighbours) {
  Rows mosaic = basin_with(8, "031311111120");
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("ADJUST.AUX", adjust(mosaic, {"2 5 10.0 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const Outcome r = run_vaskel1(dir);
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, summary(false, 1) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2   5  -.1000E+02"}));
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            temel1_with({"BBBB00000000", "BBBBB0000000", "BBBBB0000000",
                         "BBBBBB000000", "BBB000000000", "BBB000000000",
                         "BBB000000000", "BBBBBabc0000", "BBBBBabc0000",
                         "BBBBBabc0000"},
                        {{'0', " .0000E+00"},
                         {'B', "-.1000E+02"},
                         {'a', "-.5000E+01"},
                         {'b', "-.2500E+01"},
                         {'c', "-.6699E+00"}}));
}

// ------------------------------------------------------------ diagnoses

const Rows STARRED = {"000000000000", "022222222220", "021111111120",
                      "021******120", "021******120", "021******120",
                      "021******120", "021111111120", "023333333320",
                      "000000000000"};

struct DiagnosisCase {
  const char* name;
  Rows mosaic;
  std::string rest;
  std::string point;          // the flow-point record
  std::string console;        // behind the summary
  Rows opis;
};

Rows concat(std::initializer_list<Rows> parts) {
  Rows all;
  for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A narrow basin of 6 x 12 knots: no knot is numerical.
const Rows NARROW = {"000000000000", "022222222220", "021111111120",
                     "021111111120", "023333333320", "000000000000"};

// 12 x 12: coast all round, a part of two knots (5,6) (5,7) out in the
// water, the flow point (4,6) just above its start with a coastal knot
// (4,5) beside it.
const Rows OPEN_WATER = {"000000000000", "022222222220", "021111111120",
                         "021122111120", "021113311120", "021111111120",
                         "021111111120", "021111111120", "021111111120",
                         "021111111120", "022222222220", "000000000000"};
const Rows OPEN_WATER_STARRED = {
    "000000000000", "022222222220", "021111111120", "021******120",
    "021******120", "021******120", "021******120", "021******120",
    "021******120", "021111111120", "022222222220", "000000000000"};

// 12 x 12: a flow point (3,6) on the coast of row 3 with more coast and
// water above it in row 2, so that the knot (4,6) between it and its
// anchor (5,6) has no land within two steps.
const Rows THICK_COAST = {"000000000000", "000112220000", "022222222220",
                          "021111111120", "021111111120", "021111111120",
                          "021111111120", "021111111120", "021111111120",
                          "021111111120", "023333333320", "000000000000"};
const Rows THICK_COAST_STARRED = {
    "000000000000", "000112220000", "022222222220", "02111*111120",
    "021******120", "021******120", "021******120", "021******120",
    "021******120", "021111111120", "023333333320", "000000000000"};

const DiagnosisCase diagnosis_cases[] = {
    // The flow point (5,6) is an island: from the start knot (9,3) the walk
    // goes round the coast and along the open boundary to the inner knot
    // (9,4), where no branch is left. The walk marks are dumped first; the
    // flow point's mark was cleared at the second step.
    {"walk_fails_index_2", basin_with(5, "021112111120"), REST, "5 6 10.0 1",
     NOT_CONNECTED + LOOK_INTO,
     concat({{" The value of the error index:   2", "",
              " The following mesh point of the coastal boundary:", "",
              "   5   6", "",
              " should be conneceted by any of two open boundary end-points:",
              "", "   9   3   9  10", "", "",
              " And look at the unsuccessful try!", ""},
             {"000000000000", "011111111110", "010000000010", "010000000010",
              "010000000010", "010000000010", "010000000010", "010000000010",
              "011111111110", "000000000000"},
             {"", "", " Look at the mosaic of knots. The points of open",
              " boundary must have the code \"3\".", ""},
             basin_with(5, "021112111120")})},
    // A pier of one coastal knot (3,6): the walk reaches it from (2,6), its
    // only coastal 4-neighbour.
    {"one_coastal_neighbour_index_3", basin_with(3, "021112111120"), REST,
     "3 6 10.0 1", LOOK_INTO,
     concat({{" The value of the error index:   3", "",
              " The following mesh point of the coastal boundary:", "",
              "   3   6", "", " is not surrounded by the boundary points.",
              ""},
             basin_with(3, "021112111120"),
             {"", "", " The considered point",
              " must be surrounded by numerical knots denoted by  an asterix.",
              ""},
             {"000000000000", "022222222220", "021112111120", "021******120",
              "021******120", "021******120", "021******120", "021111111120",
              "023333333320", "000000000000"}})},
    // Four rows of water have no numerical knot at all.
    {"no_numerical_knot_index_4", NARROW, crlf({"5 3 0 1 1 7 0.0 0.0 2"}),
     "2 8 10.0 1", LOOK_INTO,
     concat({{" The value of the error index:   4", "",
              " The following mesh point of the coastal boundary:", "",
              "   2   8",
              " must be surrounded by numerical knots denoted by  an asterix.",
              ""},
             NARROW})},
    // The flow point is reached in the walk's first step from (5,6): the
    // band is the 3 x 3 squares around (4,6), (5,6) and (5,7), and no
    // knot of code 2 or more on the ring around (4,6) lies in it.
    {"no_band_knot_on_the_ring_index_0", OPEN_WATER,
     crlf({"5 6 0 1 1 1 0.0 0.0 2"}), "4 6 10.0 1",
     NOT_CONNECTED + LOOK_INTO,
     concat({{" The value of the error index:   0", "",
              " The following mesh point of the coastal boundary:", "",
              "   4   6", "",
              " should not have a numerical knot in its neighbourhood.", "",
              "", "", " And look at the unsuccessful try!", ""},
             OPEN_WATER_STARRED})},
    // Ring (5,4)..(5,8), centroid and anchor (5,6), midpoint (4,6): a
    // numerical knot.
    {"numerical_midpoint_index_minus_1", THICK_COAST,
     crlf({"11 3 0 1 1 7 0.0 0.0 2"}), "3 6 10.0 1", LOOK_INTO,
     concat({{" The value of the error index:  -1", "",
              " The following mesh point of the coastal boundary:", "",
              "   3   6", "",
              " should not have a numerical knot in its neighbourhood.", "",
              "", "", " And look at the unsuccessful try!", ""},
             THICK_COAST_STARRED})},
    // The open boundary stops two knots short of the part's end knot
    // (9,10): after the approach from that end (as in the first success
    // test) the end knot has no code-3 neighbour.
    {"end_knot_report", basin_with(9, "023333332220"), REST, "2 8 10.0 1",
     LOOK_INTO,
     concat({{" The value of the error index:   1", "",
              " The point of open boundary:   9  10  is not surrounded",
              " by the other points of open boundary.",
              " Look at the mosaic of knots. The points of open",
              " boundary must have the code \"3\".", ""},
             basin_with(9, "023333332220")})},
    // Neither end knot has a code-3 neighbour: the start knot is checked
    // first.
    {"end_knot_report_start_first", basin_with(9, "022233332220"), REST,
     "2 8 10.0 1", LOOK_INTO,
     concat({{" The value of the error index:   1", "",
              " The point of open boundary:   9   3  is not surrounded",
              " by the other points of open boundary.",
              " Look at the mosaic of knots. The points of open",
              " boundary must have the code \"3\".", ""},
             basin_with(9, "022233332220")})},
};

class FlowDiagnosis : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(FlowDiagnosis, OpisAndConsoleLineNoOutputs) {
  const DiagnosisCase& c = GetParam();
  WorkDir dir;
  dir.put("REST.AUX", c.rest);
  dir.put("ADJUST.AUX", adjust(c.mosaic, {c.point}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const Outcome r = run_vaskel1(dir);
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  EXPECT_EQ(r.result.out, summary(false, 1) + c.console);
  EXPECT_EQ(dir.get("OPIS.AUX"), crlf(c.opis));
  EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "REST.AUX", "TEMEL1.AUX"}));
}

INSTANTIATE_TEST_SUITE_P(Vaskel1, FlowDiagnosis,
                         ::testing::ValuesIn(diagnosis_cases),
                         [](const auto& info) { return info.param.name; });

// ------------------------------------------------ files in the way

// An output already present, or TEMEL1.AUX missing or unreadable at the
// end, is a fatal error; what the directory held stays as it was, and
// nothing half-written is left behind.
TEST(FlowOutputs, FatalEndsLeaveTheFilesAsTheyWere) {
  const std::string adjust_ok = adjust(BASIN, {"2 8 10.0 1"});
  const std::string floflx = crlf({"   2   8  -.1000E+02"});
  {  // FLOFLX.AUX from an earlier run: TEMEL1.AUX is not touched.
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("ADJUST.AUX", adjust_ok);
    dir.put("TEMEL1.AUX", TEMEL1);
    dir.put("FLOFLX.AUX", "old");
    const Outcome r = run_vaskel1(dir);
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find("FLOFLX.AUX"), std::string::npos) << r.result.err;
    EXPECT_EQ(dir.get("FLOFLX.AUX"), "old");
    EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
    EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "REST.AUX", "TEMEL1.AUX"}));
  }
  {  // OPIS.AUX from an earlier run when a diagnosis is due.
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("ADJUST.AUX", adjust(basin_with(5, "021112111120"), {"5 6 10.0 1"}));
    dir.put("TEMEL1.AUX", TEMEL1);
    dir.put("OPIS.AUX", "old");
    const Outcome r = run_vaskel1(dir);
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find("OPIS.AUX"), std::string::npos) << r.result.err;
    EXPECT_EQ(dir.get("OPIS.AUX"), "old");
    EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
    EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "REST.AUX", "TEMEL1.AUX"}));
  }
  {  // No TEMEL1.AUX: FLOFLX.AUX is complete, nothing else is left.
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("ADJUST.AUX", adjust_ok);
    const Outcome r = run_vaskel1(dir);
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find("TEMEL1.AUX"), std::string::npos) << r.result.err;
    EXPECT_EQ(dir.get("FLOFLX.AUX"), floflx);
    EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "REST.AUX"}));
  }
  {  // Fluxes whose sum on a knot leaves the 32-bit reals: no field of
     // asterisks, and neither output is written.
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("ADJUST.AUX", adjust(BASIN, {"2 5 3.4E38 1", "2 8 -3.4E38 1"}));
    dir.put("TEMEL1.AUX", TEMEL1);
    const Outcome r = run_vaskel1(dir);
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find("ADJUST.AUX"), std::string::npos) << r.result.err;
    EXPECT_NE(r.result.err.find("TEMEL1.AUX"), std::string::npos) << r.result.err;
    EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL1);
    EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "REST.AUX", "TEMEL1.AUX"}));
  }
  {  // A first record without three reals: the old file stays.
    const std::string bad = crlf({"      .2500E+00   x"});
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("ADJUST.AUX", adjust_ok);
    dir.put("TEMEL1.AUX", bad);
    const Outcome r = run_vaskel1(dir);
    EXPECT_EQ(r.result.status, 1);
    EXPECT_NE(r.result.err.find("TEMEL1.AUX"), std::string::npos) << r.result.err;
    EXPECT_EQ(dir.get("TEMEL1.AUX"), bad);
    EXPECT_EQ(dir.get("FLOFLX.AUX"), floflx);
    EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "FLOFLX.AUX", "REST.AUX", "TEMEL1.AUX"}));
  }
}

// ------------------------------------------------ a grid of 5000 knots

// 50 x 100 knots: coast along row 2 and columns 2 and 99, the open
// boundary along row 49 from (49,3) to (49,98), one flow point (2,50) with
// flux 5, walked from the start knot over 95 coastal knots; the probe
// (48,3) is water, so the band carries -5.
TEST(FlowLargeGrid, FiveThousandKnots) {
  Rows mosaic(50, std::string(100, '1'));
  for (std::string& row : mosaic) {
    row[0] = row[99] = '0';
    row[1] = row[98] = '2';
  }
  mosaic[0] = mosaic[49] = std::string(100, '0');
  mosaic[1] = "0" + std::string(98, '2') + "0";
  mosaic[48] = "02" + std::string(96, '3') + "20";
  // Mosaic rows of 100 codes take two lines: 80 codes, then 20.
  Rows lines = {"50 100 0.0 49.0", "0 0 0 0 0 0 0 0 0 0 1"};
  for (const std::string& row : mosaic) {
    lines.push_back(row.substr(0, 80));
    lines.push_back(row.substr(80));
  }
  lines.push_back("2 50 5.0 1");
  WorkDir dir;
  dir.put("REST.AUX", crlf({"49 3 0 1 1 95 0.0 0.0 2"}));
  dir.put("ADJUST.AUX", crlf(lines));
  dir.put("TEMEL1.AUX", TEMEL1);
  const auto t0 = std::chrono::steady_clock::now();
  const Outcome r = run_vaskel1(dir);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - t0)
                      .count();
  std::cout << "VASKEL1 on 5000 knots: " << ms << " ms\n";
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, summary(false, 1) + "\r\n");
  EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2  50  -.5000E+01"}));
  const std::string temel = dir.get("TEMEL1.AUX");
  // The basin record and 50 grid rows of ten lines each.
  Rows got;
  for (std::size_t pos = 0; pos < temel.size();) {
    const std::size_t end = temel.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    got.push_back(temel.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(got.size(), 501u);
  EXPECT_EQ(got[0], TEMEL1_HEAD);
  // Rows 1-3 lie in the band up to column 50 (beside the walked row 2 up
  // to the flow point), all rows in columns 1-3 (beside the walked column
  // 2); the end cap around the flow point, anchor (4,50), far knot (2,48),
  // keeps its columns 48-50. Each grid row takes lines of ten values.
  const std::string B = "-.5000E+01";
  const std::string Z = " .0000E+00";
  auto line_of = [&](int row, int first_col) {
    std::string s;
    for (int j = first_col; j < first_col + 10; ++j)
      s += (row <= 3 && j <= 50) || j <= 3 || (row == 4 && j >= 48 && j <= 50)
               ? B
               : Z;
    return s;
  };
  for (int row : {1, 4, 25})
    for (int first_col : {1, 41, 51})
      EXPECT_EQ(got[static_cast<std::size_t>(1 + 10 * (row - 1) + first_col / 10)],
                line_of(row, first_col))
          << "row " << row << ", columns from " << first_col;
}

}  // namespace
}  // namespace suite::testing
