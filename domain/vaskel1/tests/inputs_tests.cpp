// VASKEL1 up to the numerical-knot marking: REST.AUX, FLOWCON.AUX and
// ADJUST.AUX, the early ends, the flow-point limit, the checks of the flow
// points and the console summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program_test.hpp"

namespace suite::testing {
namespace {

// A 9 x 9 basin: coast (2) on three sides, the open boundary (3) along
// row 8 as one part from (8,2) to (8,8), water (1) inside.
const std::vector<std::string> BASIN = {
    "000000000", "022222220", "021111120", "021111120", "021111120",
    "021111120", "021111120", "033333330", "000000000"};

const std::string REST = crlf({"8 2 0 1 1 6 0.0 0.0 2"});
const std::string TEMEL1 = crlf({"   .1250E+02   .3000E+01   .1550E+02   0"});

// ADJUST.AUX of the basin with the flow-point records given.
std::string adjust(const std::string& nfadj,
                   const std::vector<std::string>& points,
                   const std::vector<std::string>& mosaic = BASIN) {
  std::vector<std::string> lines = {"9 9 0.0 8.0",
                                    "0 0 0 0 0 0 0 0 0 0 " + nfadj};
  lines.insert(lines.end(), mosaic.begin(), mosaic.end());
  lines.insert(lines.end(), points.begin(), points.end());
  return crlf(lines);
}

// FLOWCON.AUX: reference knot (5,5), the inflow at the knot given, flux 4.0,
// and (with_field) the field, 1.0 everywhere.
std::string flowcon(const std::string& inflow_knot, bool with_field = true,
                    const std::string& reference = "5 5") {
  std::vector<std::string> lines = {reference + " " + inflow_knot + " 4.0"};
  if (with_field)
    for (int i = 0; i < 9; ++i)
      lines.push_back(
          " .1000E+01 .1000E+01 .1000E+01 .1000E+01 .1000E+01 .1000E+01"
          " .1000E+01 .1000E+01 .1000E+01");
  return crlf(lines);
}

std::string summary(bool inflow, const std::string& points,
                    const std::string& parts) {
  std::string s = "\r\n";
  if (inflow) s += "\r\nThere exists a continuous inflow of water.";
  s += "\r\nNo. of flow points at the coastal boundary is" + points + ".";
  s += "\r\nNo. of parts of the open boundary is" + parts + ".\r\n\r\n";
  return s;
}

const std::string LIMIT =
    "\r\nThe number of flow points must be less than 9.\r\n";

// The working directory after an early end: exactly the files put there.
void expect_unchanged(const WorkDir& dir,
                      const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) {
    names.push_back(name);
    EXPECT_EQ(dir.get(name), bytes) << name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(dir.names(), names);
}

struct EndCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  int status;
  std::string out;
  std::string err_contains;  // for a fatal error
};

class EarlyEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(EarlyEnd, NothingWritten) {
  const EndCase& c = GetParam();
  WorkDir dir;
  for (const auto& [name, bytes] : c.files) dir.put(name, bytes);
  const RunResult r = run_program("VASKEL1", dir);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.out, c.out);
  if (c.err_contains.empty())
    EXPECT_EQ(r.err, "");
  else
    EXPECT_NE(r.err.find(c.err_contains), std::string::npos) << r.err;
  expect_unchanged(dir, c.files);
}

std::vector<std::string> points(int n) {
  std::vector<std::string> p;
  for (int k = 0; k < n; ++k) p.push_back("2 " + std::to_string(3 + k % 5) + " 1.0 1");
  return p;
}

const EndCase end_cases[] = {
    {"no_rest_file",
     {{"ADJUST.AUX", adjust("1", {"2 5 1.5 1"})}, {"TEMEL1.AUX", TEMEL1}},
     0, "", ""},
    {"rest_without_a_complete_record",
     {{"REST.AUX", crlf({"8 2 0 1 1"})},
      {"ADJUST.AUX", adjust("1", {"2 5 1.5 1"})},
      {"TEMEL1.AUX", TEMEL1}},
     0, "", ""},
    {"adjust_missing",
     {{"REST.AUX", REST}, {"TEMEL1.AUX", TEMEL1}},
     1, "", "ADJUST.AUX"},
    {"no_flow_point",
     {{"REST.AUX", REST}, {"ADJUST.AUX", adjust("0", {})}, {"TEMEL1.AUX", TEMEL1}},
     0, "", ""},
    // A negative count is no count: no record and, alone, no flow point.
    {"negative_count_and_no_inflow",
     {{"REST.AUX", REST}, {"ADJUST.AUX", adjust("-3", {})}, {"TEMEL1.AUX", TEMEL1}},
     0, "", ""},
    // The limit is tested before the mosaic is read (there is none here).
    {"ten_flow_points",
     {{"REST.AUX", REST},
      {"ADJUST.AUX", crlf({"9 9 0.0 8.0", "0 0 0 0 0 0 0 0 0 0 10"})},
      {"TEMEL1.AUX", TEMEL1}},
     0, LIMIT, ""},
    {"nine_flow_points_and_the_inflow",
     {{"REST.AUX", REST},
      {"FLOWCON.AUX", flowcon("2 6")},
      {"ADJUST.AUX", crlf({"9 9 0.0 8.0", "0 0 0 0 0 0 0 0 0 0 9"})},
      {"TEMEL1.AUX", TEMEL1}},
     0, LIMIT, ""},
    {"grid_beyond_5000_knots",
     {{"REST.AUX", REST},
      {"ADJUST.AUX", crlf({"100 51 0.0 8.0", "0 0 0 0 0 0 0 0 0 0 1"})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "ADJUST.AUX"},
    {"flow_point_records_missing",
     {{"REST.AUX", REST}, {"ADJUST.AUX", adjust("2", {"2 5 1.5 1"})}, {"TEMEL1.AUX", TEMEL1}},
     1, "", "ADJUST.AUX"},
    // Checks of the flow points, before any output.
    {"flow_point_outside_the_grid",
     {{"REST.AUX", REST}, {"ADJUST.AUX", adjust("1", {"10 5 1.5 1"})}, {"TEMEL1.AUX", TEMEL1}},
     1, "", "flow point 1 (10,5) lies outside the grid"},
    {"inflow_outside_the_grid",
     {{"REST.AUX", REST},
      {"FLOWCON.AUX", flowcon("2 0")},
      {"ADJUST.AUX", adjust("0", {})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "FLOWCON.AUX"},
    {"reference_knot_outside_the_grid",
     {{"REST.AUX", REST},
      {"FLOWCON.AUX", flowcon("2 6", true, "5 -1")},
      {"ADJUST.AUX", adjust("0", {})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "reference knot (5,-1)"},
    {"part_number_not_read",
     {{"REST.AUX", REST}, {"ADJUST.AUX", adjust("1", {"2 5 1.5 2"})}, {"TEMEL1.AUX", TEMEL1}},
     1, "", "names part 2"},
    {"part_number_zero",
     {{"REST.AUX", REST}, {"ADJUST.AUX", adjust("1", {"2 5 1.5 0"})}, {"TEMEL1.AUX", TEMEL1}},
     1, "", "names part 0"},
    {"part_end_outside_the_grid",
     {{"REST.AUX", crlf({"8 2 0 1 1 8 0.0 0.0 2"})},
      {"ADJUST.AUX", adjust("1", {"2 5 1.5 1"})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "end knot of part 1 (8,10)"},
    // A part of no knot, or of more knots than a profile holds; a step so
    // long that the end knot cannot even be counted in 32 bits.
    {"part_of_a_negative_number_of_steps",
     {{"REST.AUX", crlf({"8 2 0 1 1 -1 0.0 0.0 2"})},
      {"ADJUST.AUX", adjust("1", {"2 5 1.5 1"})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "part 1 has a negative number of steps (-1); operation: check parts; file: REST.AUX"},
    {"part_of_more_knots_than_a_profile_holds",
     {{"REST.AUX", crlf({"8 2 0 0 1 5000 0.0 0.0 2"})},
      {"ADJUST.AUX", adjust("1", {"2 5 1.5 1"})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "part 1 has more than 5000 knots; operation: check parts; file: REST.AUX"},
    {"part_step_beyond_32_bits",
     {{"REST.AUX", crlf({"8 2 0 1 -2147483647 6 0.0 0.0 2"})},
      {"ADJUST.AUX", adjust("1", {"2 5 1.5 1"})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "end knot of part 1 lies outside the grid"},
    {"part_start_outside_the_grid",
     {{"REST.AUX", crlf({"8 2 0 1 1 6 0.0 0.0 2", "0 2 0 1 1 6 0.0 0.0 2"})},
      {"ADJUST.AUX", adjust("2", {"2 5 1.5 1", "2 4 1.5 2"})},
      {"TEMEL1.AUX", TEMEL1}},
     1, "", "start knot of part 2 (0,2)"},
};

INSTANTIATE_TEST_SUITE_P(Vaskel1, EarlyEnd, ::testing::ValuesIn(end_cases),
                         [](const auto& info) { return info.param.name; });

TEST(EarlyEnds, FlowconThatDoesNotOpen) {
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("ADJUST.AUX", adjust("1", {"2 5 1.5 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  std::filesystem::create_directory(dir.path() / "FLOWCON.AUX");
  const RunResult r = run_program("VASKEL1", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"ADJUST.AUX", "FLOWCON.AUX", "REST.AUX",
                                      "TEMEL1.AUX"}));
}

TEST(Summary, WithoutInflow) {
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("ADJUST.AUX", adjust("1", {"2 5 1.5 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const RunResult r = run_program("VASKEL1", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, summary(false, " 1", " 1"));
  EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2   5  -.1500E+01"}));
}

TEST(Summary, InflowAloneAndANegativeCount) {
  // The continuous inflow is flow point 1; with no ADJUST.AUX point (or a
  // negative count) the run goes on with it alone.
  for (const char* nfadj : {"0", "-2"}) {
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("FLOWCON.AUX", flowcon("2 6"));
    dir.put("ADJUST.AUX", adjust(nfadj, {}));
    dir.put("TEMEL1.AUX", TEMEL1);
    const RunResult r = run_program("VASKEL1", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, summary(true, " 0", " 1")) << nfadj;
    EXPECT_EQ(dir.get("FLOFLX.AUX"), crlf({"   2   6   .4000E+01"})) << nfadj;
  }
}

TEST(Summary, InflowAndAnAdjustPoint) {
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("FLOWCON.AUX", flowcon("2 6"));
  dir.put("ADJUST.AUX", adjust("1", {"2 5 1.5 1"}));
  dir.put("TEMEL1.AUX", TEMEL1);
  const RunResult r = run_program("VASKEL1", dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, summary(true, " 1", " 1"));
  EXPECT_EQ(dir.get("FLOFLX.AUX"),
            crlf({"   2   6   .4000E+01", "   2   5  -.1500E+01"}));
}

TEST(Summary, EightPointsWithTheInflowAreAccepted) {
  // Nine flow points in all: the summary shows the eight of ADJUST.AUX. The
  // FLOWCON.AUX field is missing, so the run stops at its read, after the
  // summary and before anything is written.
  WorkDir dir;
  dir.put("REST.AUX", REST);
  dir.put("FLOWCON.AUX", flowcon("2 6", false));
  dir.put("ADJUST.AUX", adjust("8", points(8)));
  dir.put("TEMEL1.AUX", TEMEL1);
  const RunResult r = run_program("VASKEL1", dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, summary(true, " 8", " 1"));
  EXPECT_NE(r.err.find("FLOWCON.AUX"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.has("FLOFLX.AUX"));
}

TEST(Summary, TenPartsOfTwelveRecordsAndTheGroupsSkipped) {
  // Only the first ten REST.AUX records are parts; a record may run over
  // two lines. The point groups (counts 2, 0, -1 and 1) stand before the
  // flow points.
  std::vector<std::string> rest = {"8 2 0 1", "  1 6 0.0 0.0 2"};
  for (int k = 2; k <= 12; ++k) rest.push_back("8 2 0 1 1 6 0.0 0.0 2");
  std::vector<std::string> lines = {"9 9 0.0 8.0 1 2 3",
                                    "2 0 -1 1 0 0 0 0 0 0 1 0 0 0"};
  lines.insert(lines.end(), BASIN.begin(), BASIN.end());
  lines.insert(lines.end(), {"1 1 0.0 0.0", "1 2 0.0 0.0", "1 3 0.0 0.0",
                             "2 5 1.5 1"});
  WorkDir dir;
  dir.put("REST.AUX", crlf(rest));
  dir.put("FLOWCON.AUX", flowcon("2 6", false));
  dir.put("ADJUST.AUX", crlf(lines));
  dir.put("TEMEL1.AUX", TEMEL1);
  const RunResult r = run_program("VASKEL1", dir);
  EXPECT_EQ(r.status, 1);  // the missing FLOWCON.AUX field, after the summary
  EXPECT_EQ(r.out, summary(true, " 1", "10"));
}

TEST(NumericalKnots, OpierAuxDecides) {
  // A coastal knot at (5,5) in the water. Without OPIER.AUX the knots
  // (4..6,4..6) are numerical and the ring around the flow point (2,5)
  // reaches row 4: the run goes through. With OPIER.AUX only (5,5), whose
  // eight neighbours are water, is numerical: no numerical knot on the ring,
  // and the diagnosis shows it as the only "*".
  std::vector<std::string> mosaic = BASIN;
  mosaic[4] = "021121120";
  for (bool opier : {false, true}) {
    WorkDir dir;
    dir.put("REST.AUX", REST);
    dir.put("ADJUST.AUX", adjust("1", {"2 5 1.5 1"}, mosaic));
    dir.put("TEMEL1.AUX", TEMEL1);
    if (opier) dir.put("OPIER.AUX", "");
    const RunResult r = run_program("VASKEL1", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.has("FLOFLX.AUX"), !opier);
    EXPECT_EQ(dir.has("OPIS.AUX"), opier);
    if (!opier) continue;
    std::vector<std::string> dump = mosaic;
    dump[4] = "0211*1120";
    const std::string opis = dir.get("OPIS.AUX");
    const std::string tail = crlf(dump);
    ASSERT_GE(opis.size(), tail.size());
    EXPECT_EQ(opis.substr(opis.size() - tail.size()), tail);
    EXPECT_EQ(opis.substr(0, 36), " The value of the error index:   4\r\n");
  }
}

}  // namespace
}  // namespace suite::testing
