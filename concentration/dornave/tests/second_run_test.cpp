// DORNAVE's second run up to the interpolation, run through the real
// program: its silent ends, its messages, the failure path with LOSE.AUX,
// and the concentrations that reach INFORM3.AUX in the cases where the
// samples or the grid leave the interpolation without its usual footing.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "program_test.hpp"
#include "records.hpp"

namespace {

using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::WorkDir;

using Files = std::map<std::string, std::string>;

// A 6 x 8 grid; the continuous input is the four code-4 knots (2,5), (2,6),
// (3,3) and (3,4).
const std::vector<std::string> MOSAIC = {"00000000", "02224420", "02442220",
                                         "01111110", "01111110", "03333330"};

std::string centre(const std::string& dims, const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {dims, "   0"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return crlf(lines);
}

// ZATON.AUX on a grid of the given rows, with no Bi-points.
std::string zaton(const std::string& dims, const std::vector<std::string>& rows) {
  std::vector<std::string> lines = {dims + "  .1000E+01"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.push_back("    .000000E+00    .000000E+00    .000000E+00    .000000E+00");
  lines.push_back("   0   0   0   0   0");
  return crlf(lines);
}

// ZATON.AUX on the grid of MOSAIC with the given counts and point records.
std::string zaton_with(const std::string& counts, const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"   6   8  .1000E+01"};
  lines.insert(lines.end(), MOSAIC.begin(), MOSAIC.end());
  lines.push_back("    .000000E+00    .000000E+00    .000000E+00    .000000E+00");
  lines.push_back(counts);
  lines.insert(lines.end(), records.begin(), records.end());
  return crlf(lines);
}

Files second_run_inputs() {
  return {
      {"BOUNCON.AUX", ""},
      {"CENTRE.AUX", centre("   6   8", MOSAIC)},
      {"CONFLX.AUX", crlf({" 3 3 5.0", " 3 4 7.0", " 2 5 9.0", " 2 6 11.0"})},
      {"IZVOR.AUX", crlf({" 6 8 0 0.0 5.0 0.0"})},
      {"INDCOL.DAT", crlf({"1 14"})},
      {"ZATON.AUX", zaton("   6   8", MOSAIC)},
  };
}

void put_all(const WorkDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.put(name, bytes);
}

// The working directory holds exactly these files with these bytes.
void expect_files(const WorkDir& dir, const Files& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) {
    names.push_back(name);
    if (dir.has(name)) {
      EXPECT_EQ(dir.get(name), bytes) << name;
    }
  }
  EXPECT_EQ(dir.names(), names);
}

// A mosaic of nrows x ncols knots whose first n4 knots, row by row, are
// code 4 and all others water.
std::vector<std::string> mosaic_with_input_knots(int nrows, int ncols, int n4) {
  std::vector<std::string> rows;
  for (int i = 0; i < nrows; ++i) {
    std::string row;
    for (int j = 0; j < ncols; ++j) row += (i * ncols + j < n4) ? '4' : '1';
    rows.push_back(row);
  }
  return rows;
}

// The console shows an (A69) text without its control character, padded.
std::string shown69(const std::string& text) {
  std::string s = text.substr(1);
  s.resize(68, ' ');
  return s;
}

const std::string FAILURE_TEXTS =
    shown69(" An error has been detected. A countinuous input cannot be") +
    "\r\n" +
    shown69(" defined sucessfully. Therefore, continuous input is skipped.");
// WAITEN after text on the line: an empty record, the prompt, the typed
// line, two empty records; then the owed line end at the program's end.
const std::string WAITEN_SHOWN = "\r\n\r\nPress ENTER to continue \r\n\r\n";

// ------------------------------------------------------------ silent ends

struct SilentCase {
  const char* name;
  std::vector<std::string> removed;
  Files replaced;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class DornaveSilentEnd : public ::testing::TestWithParam<SilentCase> {};

TEST_P(DornaveSilentEnd, EndsWithoutAWordAndWritesNothing) {
  const SilentCase& c = GetParam();
  Files files = second_run_inputs();
  for (const std::string& name : c.removed) files.erase(name);
  for (const auto& [name, bytes] : c.replaced) files[name] = bytes;
  WorkDir dir;
  put_all(dir, files);
  // No typed line is given: a question or pause would be a fatal error.
  auto r = run_program("DORNAVE", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  expect_files(dir, files);
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, DornaveSilentEnd,
    ::testing::Values(
        SilentCase{"no_bouncon", {"BOUNCON.AUX"}, {}},
        // Not even the first run without BOUNCON.AUX.
        SilentCase{"no_bouncon_no_centre", {"BOUNCON.AUX", "CENTRE.AUX"}, {}},
        SilentCase{"no_conflx", {"CONFLX.AUX"}, {}},
        SilentCase{"empty_conflx", {}, {{"CONFLX.AUX", ""}}},
        SilentCase{"blank_conflx", {}, {{"CONFLX.AUX", crlf({"", "   "})}}},
        SilentCase{"no_input_knot",
                   {},
                   {{"CENTRE.AUX",
                     centre("   6   8", {"00000000", "02222220", "02222220",
                                         "01111110", "01111110", "03333330"})}}},
        SilentCase{"no_izvor", {"IZVOR.AUX"}, {}},
        // 650 code-4 knots are accepted: the run goes on to IZVOR.AUX.
        SilentCase{"exactly_650_input_knots",
                   {"IZVOR.AUX"},
                   {{"CENTRE.AUX",
                     centre("  30  30", mosaic_with_input_knots(30, 30, 650))}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ messages

TEST(DornaveSecondRun, MoreThan650InputKnots) {
  Files files = second_run_inputs();
  files["CENTRE.AUX"] = centre("  30  30", mosaic_with_input_knots(30, 30, 651));
  WorkDir dir;
  put_all(dir, files);
  auto r = run_program("DORNAVE", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "The number of points along the coastal boundary belonging\r\n"
            "to the continuous inflow must not exceed 650.\r\n\r\n");
  expect_files(dir, files);
}

TEST(DornaveSecondRun, NegativeSampleTakesTheFailurePath) {
  Files files = second_run_inputs();
  // 0.0 is accepted; the third sample is negative, and the malformed fourth
  // record is never read.
  files["CONFLX.AUX"] = crlf({" 3 3 1.0", " 3 4 0.0", " 2 5 -0.01", " 2 6 x"});
  WorkDir dir;
  put_all(dir, files);
  auto r = run_program("DORNAVE", dir, "whatever is typed\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // (/) leaves one empty line before the first text.
  EXPECT_EQ(r.out,
            "\r\n\r\n" +
                shown69(" Data on continuous input must be non-negative") + "\r\n" +
                shown69(" Run VIMBARA once more, with the same option, and") +
                "\r\n" + shown69("                 with  RETRYING.") + "\r\n" +
                FAILURE_TEXTS + WAITEN_SHOWN);
  // LOSE.AUX holds 0: the code-4 knots were not counted yet.
  files["LOSE.AUX"] = "   0\r\n";
  expect_files(dir, files);
}

struct FailedCase {
  const char* name;
  std::string conflx;
};

void PrintTo(const FailedCase& c, std::ostream* os) { *os << c.name; }

class DornaveFailedInterpolation : public ::testing::TestWithParam<FailedCase> {};

TEST_P(DornaveFailedInterpolation, LeavesLoseAuxWithTheInputKnotCount) {
  Files files = second_run_inputs();
  files["CONFLX.AUX"] = GetParam().conflx;
  WorkDir dir;
  put_all(dir, files);
  auto r = run_program("DORNAVE", dir, "\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, FAILURE_TEXTS + WAITEN_SHOWN);
  files["LOSE.AUX"] = "   4\r\n";
  expect_files(dir, files);
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, DornaveFailedInterpolation,
    ::testing::Values(
        // Two samples on the code-4 knot (3,3), a band knot.
        FailedCase{"two_samples_on_one_knot",
                   crlf({" 3 3 5.0", " 3 3 6.0", " 2 6 11.0"})},
        // Two samples on water knot (5,2) of the band: it fails as well.
        FailedCase{"two_samples_on_a_water_knot",
                   crlf({" 2 5 5.0", " 5 2 6.0", " 5 2 7.0", " 2 6 11.0"})},
        // Every sample 10^5 grid steps or more from the knots.
        FailedCase{"all_samples_far_away",
                   crlf({" 100010 3 5.0", " 3 100010 6.0"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DornaveSecondRun, LoseAuxAlreadyPresentIsFatal) {
  Files files = second_run_inputs();
  files["CONFLX.AUX"] = crlf({" 3 3 -1.0"});
  files["LOSE.AUX"] = "old\r\n";
  WorkDir dir;
  put_all(dir, files);
  auto r = run_program("DORNAVE", dir, "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("LOSE.AUX"), std::string::npos) << r.err;
  expect_files(dir, files);
}

// ------------------------------------------------------------ fatal inputs

struct FatalCase {
  const char* name;
  Files replaced;
  const char* named_in_report;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

class DornaveFatalInput : public ::testing::TestWithParam<FatalCase> {};

TEST_P(DornaveFatalInput, StopsWithStatusOneAndWritesNothing) {
  const FatalCase& c = GetParam();
  Files files = second_run_inputs();
  for (const auto& [name, bytes] : c.replaced) files[name] = bytes;
  WorkDir dir;
  put_all(dir, files);
  auto r = run_program("DORNAVE", dir, "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(c.named_in_report), std::string::npos) << r.err;
  expect_files(dir, files);
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, DornaveFatalInput,
    ::testing::Values(
        FatalCase{"malformed_sample", {{"CONFLX.AUX", crlf({" 3 3 5.0", " 3 4 abc"})}},
                  "CONFLX.AUX"},
        FatalCase{"real_as_sample_row", {{"CONFLX.AUX", crlf({" 3.5 3 5.0"})}},
                  "CONFLX.AUX"},
        FatalCase{"short_centre",
                  {{"CENTRE.AUX", centre("   6   8", {"00000000", "02224420"})}},
                  "CENTRE.AUX"},
        // More than 5000 knots: refused right after the first record (the
        // file holds nothing else).
        FatalCase{"grid_beyond_5000_knots",
                  {{"CENTRE.AUX", crlf({" 100 51"})}},
                  "5000"},
        FatalCase{"short_izvor_header", {{"IZVOR.AUX", crlf({" 6 8 0 0.0"})}},
                  "IZVOR.AUX"},
        // Integers carried into the rewritten ZATON.AUX that do not fit
        // their four columns would come back as asterisks: ZATON.AUX stays.
        FatalCase{"carried_group_beyond_four_columns",
                  {{"ZATON.AUX", zaton_with("   0   0   1   0   0",
                                            {"   1   1  .1000E+01 -2147483648"})}},
                  "ZATON.AUX"},
        FatalCase{"carried_knot_row_beyond_four_columns",
                  {{"ZATON.AUX", zaton_with("   0   1   0   0   0",
                                            {"12345   1  .1000E+01   1  .0000E+00  .0000E+00"})}},
                  "ZATON.AUX"},
        FatalCase{"fifth_count_beyond_four_columns",
                  {{"ZATON.AUX", zaton_with("   0   0   0   0 10000", {})}},
                  "ZATON.AUX"},
        // Samples beside the input whose weighted sum at a code-4 knot
        // leaves the 32-bit reals: no asterisks in ZATON.AUX, which stays.
        FatalCase{"concentrations_beyond_32_bit_reals",
                  {{"CONFLX.AUX", crlf({" 1 3 3.4E38", " 1 4 3.4E38", " 1 5 3.4E38",
                                        " 1 6 3.4E38"})}},
                  "CONFLX.AUX"}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ values

// INFORM3.AUX with one line per new Bi-point.
struct Point {
  int row, col;
  float conc;
};

std::string inform3(const std::vector<Point>& points) {
  std::vector<std::string> lines = {
      "", " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS",
      "              OF THE CONTINUOUS INPUT", ""};
  int n = 0;
  for (const Point& p : points)
    lines.push_back(suite::format_record(
        "(\" Boundary point:    \",3X,I3,11X,2I4,E10.2,\" ppb.\")",
        {++n, p.row, p.col, p.conc}));
  return crlf(lines);
}

struct ValueCase {
  const char* name;
  std::string dims;
  std::vector<std::string> mosaic;
  std::string conflx;
  std::vector<Point> expected;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class DornaveInterpolatedValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DornaveInterpolatedValues, ReachTheNewBiPoints) {
  const ValueCase& c = GetParam();
  WorkDir dir;
  put_all(dir, {
                   {"BOUNCON.AUX", ""},
                   {"CENTRE.AUX", centre(c.dims, c.mosaic)},
                   {"CONFLX.AUX", c.conflx},
                   {"IZVOR.AUX", crlf({" 6 8 0 0.0 5.0 0.0"})},
                   {"INDCOL.DAT", crlf({"1 14"})},
                   {"ZATON.AUX", zaton(c.dims, c.mosaic)},
               });
  auto r = run_program("DORNAVE", dir, "", {}, 10);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(dir.has("LOSE.AUX"));
  EXPECT_EQ(dir.get("INFORM3.AUX"), inform3(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Dornave, DornaveInterpolatedValues,
    ::testing::Values(
        // One sample: no end values to take; every knot gets its value.
        ValueCase{"single_sample", "   6   8", MOSAIC, crlf({" 4 4 2.5"}),
                  {{2, 5, 2.5f}, {2, 6, 2.5f}, {3, 3, 2.5f}, {3, 4, 2.5f}}},
        // Code-4 knots (2,2) and (5,7) have no other code-4 knot within
        // three steps, so neither is a band knot; each still gets the value
        // of the sample lying on it (5 and 7 after the end values).
        ValueCase{"lone_input_knots",
                  "   6   8",
                  {"00000000", "04222220", "02222220", "01111110", "01111140",
                   "03333330"},
                  crlf({" 1 1 3.0", " 2 2 5.0", " 5 7 7.0", " 6 8 9.0"}),
                  {{2, 2, 5.0f}, {5, 7, 7.0f}}},
        // A single grid row has no band cell, so the search radius is 0;
        // with eleven samples every sample becomes a candidate. Samples 10
        // and 11 (value 10 after the end values) lie on (1,10) and (1,11);
        // (1,12) is dominated by them.
        ValueCase{"no_band_cell",
                  "   1  30",
                  {"222222222444222222222222222222"},
                  crlf({" 1 1 1.0", " 1 2 2.0", " 1 3 3.0", " 1 4 4.0",
                        " 1 5 5.0", " 1 6 6.0", " 1 7 7.0", " 1 8 8.0",
                        " 1 9 9.0", " 1 10 10.0", " 1 11 11.0"}),
                  {{1, 10, 10.0f}, {1, 11, 10.0f}, {1, 12, 10.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// 650 samples are read and a 651st record is never looked at, not even
// when it is malformed. The 650th sample lies on code-4 knot (3,4) and
// brings the value of the 649th there (the end-value rule); sample 2 lies
// on (3,5). Samples 3..640 lie far off, 641..649 outside the grid above
// row 1, so that the search around the input finds the near ones first.
TEST(DornaveSecondRun, SixHundredFiftySamplesAndNoMore) {
  std::vector<std::string> conflx = {" 100000 1 1.0", " 3 5 2.0"};
  for (int L = 3; L <= 640; ++L) conflx.push_back(" 100000 1 3.0");
  for (int L = 641; L <= 648; ++L)
    conflx.push_back(" -5 " + std::to_string(L - 640) + " 5.0");
  conflx.push_back(" -5 9 7.0");
  conflx.push_back(" 3 4 99.0");
  conflx.push_back(" 3 4 not a sample");
  const std::vector<std::string> mosaic = {"11111111", "11111111", "11144111",
                                           "11111111", "11111111", "11111111"};
  WorkDir dir;
  put_all(dir, {
                   {"BOUNCON.AUX", ""},
                   {"CENTRE.AUX", centre("   6   8", mosaic)},
                   {"CONFLX.AUX", crlf(conflx)},
                   {"IZVOR.AUX", crlf({" 6 8 0 0.0 5.0 0.0"})},
                   {"INDCOL.DAT", crlf({"1 14"})},
                   {"ZATON.AUX", zaton("   6   8", mosaic)},
               });
  auto r = run_program("DORNAVE", dir, "", {}, 10);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.get("INFORM3.AUX"), inform3({{3, 4, 7.0f}, {3, 5, 2.0f}}));
}

// CENTRE.AUX is read record by record: what follows NROWS and NCOLS on the
// first line and the first integer on the second is skipped, and the mosaic
// starts on the third line.
TEST(DornaveSecondRun, CentreRecordsAreReadOneALine) {
  const std::vector<std::string> mosaic = {"11111111", "11111111", "11144111",
                                           "11111111", "11111111", "11111111"};
  std::vector<std::string> lines = {"   6   8   9   9", "   3   7   7"};
  lines.insert(lines.end(), mosaic.begin(), mosaic.end());
  WorkDir dir;
  put_all(dir, {
                   {"BOUNCON.AUX", ""},
                   {"CENTRE.AUX", crlf(lines)},
                   {"CONFLX.AUX", crlf({" 3 4 2.5"})},
                   {"IZVOR.AUX", crlf({" 6 8 0 0.0 5.0 0.0"})},
                   {"INDCOL.DAT", crlf({"1 14"})},
                   {"ZATON.AUX", zaton("   6   8", mosaic)},
               });
  auto r = run_program("DORNAVE", dir, "", {}, 10);
  ASSERT_EQ(r.status, 0) << r.err;
  // The code-4 knots stand in the third row of the mosaic.
  EXPECT_EQ(dir.get("INFORM3.AUX"), inform3({{3, 4, 2.5f}, {3, 5, 2.5f}}));
}

}  // namespace
