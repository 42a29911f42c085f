// BALFLOW from its argument to TEMEL2.AUX: balanced runs on small basins
// followed by hand, the balance and its messages, the early ends and the
// fatal inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "balflow_basins.hpp"

namespace suite::testing::balflow {
namespace {

const std::string THREE_PARTS_ADJUST = adjust(THREE_SIDES);

// The three parts of THREE_SIDES with the given flows, kinds 1, 2 and 3.
std::string three_parts(const std::string& f1, const std::string& f2,
                        const std::string& f3) {
  return rest({"9 9 0 -1 1 5 " + f1 + " 0.0 1", "8 2 -1 0 1 5 " + f2 + " 0.0 2",
               "3 11 1 0 1 5 " + f3 + " 0.0 3"});
}

// The field THREE_SIDES gets from flows F, -F (after the balance) and G:
// each part has six knots and exclusion counts (1, 1), so the middle span
// holds four knots.
// Part 1, linear, P = 0 0 1/3 2/3 1 1 from (9,9) leftwards, times F: the
// letters 0 0 f e d d on row 9 and its side rows 8 and 10. The walk from
// (9,4) over (9,3) and (9,2) meets part 2's start (8,2): that coast and the
// water and land knots beside it carry F (letter d).
// Part 2, half-cosine, P = 0 0 .25 .75 1 1 from (8,2) upwards, times -F
// plus F: d d c a 0 0 in column 2 and its sides, columns 1 and 3. The walk
// from (3,2) along row 2 meets part 3's start (3,11): rows 1 to 3 carry 0.
// Part 3, zero net, P = 0 0 -1.5 -1.5 0 0 (cos - 1 over a whole wave)
// times G: 0 0 b b 0 0 in columns 10 to 12. The walk from (8,11) round the
// corner meets part 1's start (9,9) again: the coast carries 0.
const Rows THREE_SIDES_FIELD = {
    "000000000000", "000000000000", "000000000000", "000000000000",
    "aaa000000bbb", "ccc000000bbb", "ddd000000000", "dddddef00000",
    "dddddef00000", "dddddef00000"};

struct BalancedCase {
  const char* name;
  std::string rest;
  std::string out;
  std::map<char, std::string> text;
};

class Balanced : public ::testing::TestWithParam<BalancedCase> {};

TEST_P(Balanced, ThreePartsOfThreeKinds) {
  const BalancedCase& c = GetParam();
  WorkDir dir;
  dir.put("REST.AUX", c.rest);
  dir.put("ADJUST.AUX", THREE_PARTS_ADJUST);
  const Outcome r = run_balflow(dir, {"1"}, "\n");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  EXPECT_EQ(r.result.out, c.out);
  std::map<char, std::string> text = c.text;
  text['0'] = " .0000E+00";
  EXPECT_EQ(dir.get("TEMEL2.AUX"), temel2_with(THREE_SIDES_FIELD, text));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "REST.AUX", "TEMEL2.AUX"}));
  EXPECT_EQ(dir.get("REST.AUX"), c.rest);
}

const std::string CORRECTED =
    "The flows through the open boundary are corrected by";
const std::string CORRECTED_2 =
    "\r\nof their original values to give zero net flow.\r\n";
const std::string THREE = "\r\nThere are 3 parts of the open boundary.\r\n\r\n";

const BalancedCase balanced_cases[] = {
    // Already balanced: nothing to say, nothing corrected. F = 5, G = 2.
    {"balanced",
     three_parts("5.0", "-5.0", "2.0"),
     "There are 3 parts of the open boundary.\r\n\r\n",
     {{'a', " .1250E+01"}, {'b', "-.3000E+01"}, {'c', " .3750E+01"},
      {'d', " .5000E+01"}, {'e', " .3333E+01"}, {'f', " .1667E+01"}}},
    // 9 and -7: SNET = 2, SABS = 16, PCT = 200/17; each flow gives up
    // |FLOW| x 2/16, so F = 7.875 (the kind-3 flow stays 2).
    {"corrected_by_twelve_per_cent",
     three_parts("9.0", "-7.0", "2.0"),
     CORRECTED + "   11.76%" + CORRECTED_2 + THREE,
     {{'a', " .1969E+01"}, {'b', "-.3000E+01"}, {'c', " .5906E+01"},
      {'d', " .7875E+01"}, {'e', " .5250E+01"}, {'f', " .2625E+01"}}},
    // 6 and -2: SNET = 4, SABS = 8, PCT = 400/9, above 25: the warning,
    // the bell and the pause, which waits also in an unattended run; no
    // question follows. F = 3.
    {"corrected_by_forty_four_per_cent",
     three_parts("6.0", "-2.0", "2.0"),
     CORRECTED + "   44.44%" + CORRECTED_2 +
         "\r\nIt seams that the flow through the open boundary is  prity incorrect."
         "\r\n\r\n\r\n\a\r\n\r\nPress ENTER to continue \r\n" + THREE,
     {{'a', " .7500E+00"}, {'b', "-.3000E+01"}, {'c', " .2250E+01"},
      {'d', " .3000E+01"}, {'e', " .2000E+01"}, {'f', " .1000E+01"}}},
};

INSTANTIATE_TEST_SUITE_P(Balflow, Balanced, ::testing::ValuesIn(balanced_cases),
                         [](const auto& info) { return info.param.name; });

// 0.1 and 0.0 with 500 through the kind-3 part: EPS = 0.5001 lies above
// SABS = 0.1, so nothing is corrected although PCT = 10/1.1 is reported.
// The running flow stays 0.1 after parts 1 and 2: it is what the coast
// carries from part 1 on, and what comes back to part 1 over the coast
// after part 3 (rows 1 to 3 and the corner round (9,9) to (9,11)).
// Part 1: 0 0 .0333 .0667 .1 .1; part 2 lays 0.1 on all its knots; part 3
// lays 0.1 - 750 on its two middle knots.
TEST(Balance, NoCorrectionBelowEps) {
  WorkDir dir;
  dir.put("REST.AUX", three_parts("0.1", "0.0", "500.0"));
  dir.put("ADJUST.AUX", THREE_PARTS_ADJUST);
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, CORRECTED + "    9.09%" + CORRECTED_2 + THREE);
  EXPECT_EQ(dir.get("TEMEL2.AUX"),
            temel2_with({"aaaaaaaaaaaa", "aaaaaaaaaaaa", "aaaaaaaaaaaa",
                         "aaa000000aaa", "aaa000000ddd", "aaa000000ddd",
                         "aaa000000aaa", "aaaaacbaaaaa", "aaaaacb0aaaa",
                         "aaaaacbaaaaa"},
                        {{'0', " .0000E+00"}, {'a', " .1000E+00"},
                         {'b', " .3333E-01"}, {'c', " .6667E-01"},
                         {'d', "-.7499E+03"}}));
}

// The percentage at its two limits, in a run of two parts on BOTTOM
// joined at (9,7): 2 and -1 give PCT = 100/4 = 25.0, the correction lines
// and no warning; 12.125 and -11.875 give 25/25 = 1.0 exactly, the lines.
TEST(Balance, PercentageLimits) {
  struct Case {
    std::string f1, f2, pct;
  };
  for (const Case& c : {Case{"2.0", "-1.0", "   25.00%"},
                        Case{"12.125", "-11.875", "    1.00%"}}) {
    SCOPED_TRACE(c.pct);
    WorkDir dir;
    dir.put("REST.AUX", rest({"9 9 0 -1 1 2 " + c.f1 + " 0.0 2",
                              "9 4 0 1 1 3 " + c.f2 + " 0.0 1"}));
    dir.put("ADJUST.AUX", adjust(BOTTOM));
    const Outcome r = run_balflow(dir, {"0"});
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(r.result.out, CORRECTED + c.pct + CORRECTED_2 +
                                "\r\nThere are 2 parts of the open boundary.\r\n\r\n");
    EXPECT_TRUE(dir.has("TEMEL2.AUX"));
  }
}

// BOTTOM with two parts of the one open boundary, joined at (9,7):
// part 1, half-cosine, from (9,9) to (9,7); part 2, linear, from (9,4) to
// (9,7), so the chain enters part 2 at its end knot and reverses it.
// Part 1: exclusion counts (1, 0) (the boundary goes on at (9,7)),
// P = 0 0 1, flow 4: (9,7) gets 4. Part 2 from (9,7) back to (9,4):
// counts (0, 1), P = 0 .5 1 1, times -4 plus 4: 4 2 0 0. The walk from
// (9,4) goes all round the coast to (9,10), next to part 1's start (9,9),
// and the coast carries the total, 0. The side knots in rows 8 and 10
// take the part knots' values.
const Rows BOTTOM_FIELD = {"000000000000", "000000000000", "000000000000",
                           "000000000000", "000000000000", "000000000000",
                           "000000000000", "00000ba00000", "00000ba00000",
                           "00000ba00000"};
const std::map<char, std::string> BOTTOM_TEXT = {
    {'0', " .0000E+00"}, {'a', " .4000E+01"}, {'b', " .2000E+01"}};
const std::string BOTTOM_REST =
    rest({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 1"});

TEST(Chain, PartsJoinedOnTheOpenBoundaryAndAReversal) {
  WorkDir dir;
  dir.put("REST.AUX", BOTTOM_REST);
  dir.put("ADJUST.AUX", adjust(BOTTOM));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, "There are 2 parts of the open boundary.\r\n\r\n");
  EXPECT_EQ(dir.get("TEMEL2.AUX"), temel2_with(BOTTOM_FIELD, BOTTOM_TEXT));
}

// Two CORRECT.AUX records for part 2 add 1.5 and -0.5 to its -5: the flows
// 4 and -4 balance as in the run above. A third record without its real
// is cut off by the end of the file and not applied.
TEST(Balance, CorrectionsAddUpBeforeTheBalance) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -5.0 0.0 1"}));
  dir.put("CORRECT.AUX", crlf({"1 2 1.5", "2 2 -0.5", "3 1"}));
  dir.put("ADJUST.AUX", adjust(BOTTOM));
  const Outcome r = run_balflow(dir, {"0"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, "There are 2 parts of the open boundary.\r\n\r\n");
  EXPECT_EQ(dir.get("TEMEL2.AUX"), temel2_with(BOTTOM_FIELD, BOTTOM_TEXT));
}

// A CORRECT.AUX value left empty (between two commas, or after a slash)
// keeps what the previous record gave it: here part 2 again, or the real
// 0.5 again. Either way part 2 grows by 1.0 and the flows 4 and -4 balance
// as in the run above.
TEST(Balance, EmptyCorrectionValuesKeepThePreviousRecords) {
  for (const Rows& records : {Rows{"1 2 1.5", "2,,-0.5"}, Rows{"1 2 0.5", "2 2 /"}}) {
    SCOPED_TRACE(records[1]);
    WorkDir dir;
    dir.put("REST.AUX", rest({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -5.0 0.0 1"}));
    dir.put("CORRECT.AUX", crlf(records));
    dir.put("ADJUST.AUX", adjust(BOTTOM));
    const Outcome r = run_balflow(dir, {"1"});
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(r.result.out, "There are 2 parts of the open boundary.\r\n\r\n");
    EXPECT_EQ(dir.get("TEMEL2.AUX"), temel2_with(BOTTOM_FIELD, BOTTOM_TEXT));
  }
}

// Part 1 now runs from (9,7) to (9,9): the knot beside its midpoint (9,8)
// on the turned side is (10,8), land, so every flow changes sign: part 1
// carries -4, part 2 4. Part 1's counts are (0, 1), P = 0 1 1: (9,7) 0,
// (9,8) and (9,9) -4. The walk from (9,9) goes round the coast to (9,3),
// next to part 2's start (9,4); the whole coast and the land and water
// knots beside it carry -4. Part 2 from (9,4), counts (1, 0), P = 0 0 .5 1,
// times 4 minus 4: -4 -4 -2 0; it ends at part 1's start, where the chain
// began.
TEST(Chain, LandBesidePartOneTurnsTheFlows) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"9 7 0 1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 1"}));
  dir.put("ADJUST.AUX", adjust(BOTTOM));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, "There are 2 parts of the open boundary.\r\n\r\n");
  EXPECT_EQ(dir.get("TEMEL2.AUX"),
            temel2_with({"nnnnnnnnnnnn", "nnnnnnnnnnnn", "nnnnnnnnnnnn",
                         "nnn000000nnn", "nnn000000nnn", "nnn000000nnn",
                         "nnn000000nnn", "nnnnnh0nnnnn", "nnnnnh0nnnnn",
                         "nnnnnh0nnnnn"},
                        {{'0', " .0000E+00"}, {'n', "-.4000E+01"},
                         {'h', "-.2000E+01"}}));
}

// The same basin without its land row 10: the probe (10,8) lies outside
// the grid, which counts as land, and the flows turn as above. The side
// knots and band knots of row 10 are left out.
TEST(Chain, ProbeOutsideTheGridCountsAsLand) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"9 7 0 1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 1"}));
  dir.put("ADJUST.AUX", adjust(Rows(BOTTOM.begin(), BOTTOM.end() - 1)));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(dir.get("TEMEL2.AUX"),
            temel2_with({"nnnnnnnnnnnn", "nnnnnnnnnnnn", "nnnnnnnnnnnn",
                         "nnn000000nnn", "nnn000000nnn", "nnn000000nnn",
                         "nnn000000nnn", "nnnnnh0nnnnn", "nnnnnh0nnnnn"},
                        {{'0', " .0000E+00"}, {'n', "-.4000E+01"},
                         {'h', "-.2000E+01"}}));
}

// A single part of kind 3 is balanced by itself: no percentage, no
// message; the chain is that part alone. Six knots from (9,9) leftwards,
// counts (1, 1): P = 0 0 -1.5 -1.5 0 0, times 2.
TEST(Chain, ALonePartOfKindThree) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"9 9 0 -1 1 5 2.0 0.0 3"}));
  dir.put("ADJUST.AUX", adjust(BOTTOM));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, "There are 1 parts of the open boundary.\r\n\r\n");
  EXPECT_EQ(dir.get("TEMEL2.AUX"),
            temel2_with({"000000000000", "000000000000", "000000000000",
                         "000000000000", "000000000000", "000000000000",
                         "000000000000", "00000bb00000", "00000bb00000",
                         "00000bb00000"},
                        {{'0', " .0000E+00"}, {'b', "-.3000E+01"}}));
}

// A part without direction has all its knots on its start knot, whatever
// its step length (no product of 32 bits can hold 3 x 2000000000): part 2
// lies on (9,7), where part 1 ends; it is laid four times there, the last
// time with P = 1, so (9,7) ends with 4 - 4 = 0.
TEST(Chain, APartWithoutDirection) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"9 9 0 -1 1 2 4.0 0.0 2", "9 7 0 0 2000000000 3 -4.0 0.0 1"}));
  dir.put("ADJUST.AUX", adjust(BOTTOM));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, "There are 2 parts of the open boundary.\r\n\r\n");
  EXPECT_EQ(dir.get("TEMEL2.AUX"),
            temel2_with({"000000000000", "000000000000", "000000000000",
                         "000000000000", "000000000000", "000000000000",
                         "000000000000", "000000000000", "000000000000",
                         "000000000000"},
                        {{'0', " .0000E+00"}}));
}

// ------------------------------------------------------ ends and faults

struct EndCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> files;
  int status;
  std::string out;
  std::string err_contains;  // for a fatal error
};

class EarlyEnd : public ::testing::TestWithParam<EndCase> {};

// The working directory keeps exactly the files put there.
TEST_P(EarlyEnd, NothingWritten) {
  const EndCase& c = GetParam();
  WorkDir dir;
  for (const auto& [name, bytes] : c.files) dir.put(name, bytes);
  const Outcome r = run_balflow(dir, c.args, "\n");
  EXPECT_EQ(r.result.status, c.status) << r.result.err;
  EXPECT_EQ(r.result.out, c.out);
  if (c.err_contains.empty())
    EXPECT_EQ(r.result.err, "");
  else
    EXPECT_NE(r.result.err.find(c.err_contains), std::string::npos) << r.result.err;
  Rows names;
  for (const auto& [name, bytes] : c.files) {
    names.push_back(name);
    EXPECT_EQ(dir.get(name), bytes) << name;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(r.names, names);
}

const std::pair<std::string, std::string> ADJ{"ADJUST.AUX", adjust(BOTTOM)};
std::pair<std::string, std::string> REST_OF(const Rows& records) {
  return {"REST.AUX", rest(records)};
}
const std::string PARTS_2 = "There are 2 parts of the open boundary.\r\n\r\n";

const EndCase end_cases[] = {
    {"no_argument", {}, {REST_OF({"9 9 0 -1 1 2 4.0 0.0 2"}), ADJ}, 0,
     "Fool, where are arguments?" + std::string(53, ' ') + "\r\n", ""},
    {"argument_not_a_number", {"x"}, {{"REST.AUX", BOTTOM_REST}, ADJ}, 1, "",
     "command line"},
    {"no_rest_file", {"1"}, {ADJ}, 0, "", ""},
    {"rest_file_empty", {"1"}, {{"REST.AUX", ""}, ADJ}, 0, "", ""},
    {"rest_record_incomplete", {"1"}, {REST_OF({"9 9 0 -1 1 2 4.0"}), ADJ}, 0, "", ""},
    {"one_part_of_kind_one", {"1"}, {REST_OF({"9 4 0 1 1 5 2.0 0.0 1"}), ADJ}, 0, "", ""},
    {"one_part_of_kind_two", {"1"}, {REST_OF({"9 4 0 1 1 5 2.0 0.0 2"}), ADJ}, 0, "", ""},
    // A kind outside 1..3 is refused only where the balance would use it:
    // a lone part below kind 3, or no flow at all, still ends in silence.
    {"one_part_of_kind_zero", {"1"}, {REST_OF({"9 4 0 1 1 5 2.0 0.0 0"}), ADJ}, 0, "", ""},
    {"no_flow_through_parts_of_kind_four", {"1"},
     {REST_OF({"9 9 0 -1 1 2 0.0 0.0 4", "9 4 0 1 1 3 0.0 0.0 4"}), ADJ}, 0, "", ""},
    {"flows_below_a_thousandth", {"1"},
     {REST_OF({"9 9 0 -1 1 2 0.0004 0.0 2", "9 4 0 1 1 3 -0.0004 0.0 1"}), ADJ}, 0,
     "", ""},
    {"rest_value_malformed", {"1"}, {REST_OF({"9 9 0 -1 1 2 4,x 0.0 2"}), ADJ}, 1, "",
     "REST.AUX"},
    {"kind_four", {"1"},
     {REST_OF({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 4"}), ADJ}, 1, "",
     "part 2 has the profile kind 4"},
    {"correction_of_part_eleven", {"1"},
     {{"REST.AUX", BOTTOM_REST}, {"CORRECT.AUX", crlf({"1 11 1.0"})}, ADJ}, 1, "",
     "record 1 names part 11"},
    {"correction_malformed", {"1"},
     {{"REST.AUX", BOTTOM_REST}, {"CORRECT.AUX", crlf({"1 2 one"})}, ADJ}, 1, "",
     "CORRECT.AUX"},
    {"adjust_missing", {"1"}, {{"REST.AUX", BOTTOM_REST}}, 1, PARTS_2, "ADJUST.AUX"},
    {"grid_beyond_5000_knots", {"1"},
     {{"REST.AUX", BOTTOM_REST},
      {"ADJUST.AUX", crlf({"80 70 0.0 4.5", "0 0 0 0 0 0 0 0 0 0 0"})}},
     1, PARTS_2, "ADJUST.AUX"},
    {"mosaic_short", {"1"},
     {{"REST.AUX", BOTTOM_REST},
      {"ADJUST.AUX", crlf({"10 12 0.0 4.5", "0 0 0 0 0 0 0 0 0 0 0", "000000000000"})}},
     1, PARTS_2, "ADJUST.AUX"},
    {"part_leaves_the_grid", {"1"},
     {REST_OF({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 9 -4.0 0.0 1"}), ADJ}, 1, PARTS_2,
     "part 2 runs outside the grid of 10 rows and 12 columns, at knot (9,13)"},
    {"part_step_beyond_the_grid", {"1"},
     {REST_OF({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 2000000000 3 -4.0 0.0 1"}), ADJ},
     1, PARTS_2, "part 2 runs outside the grid"},
    {"part_with_negative_steps", {"1"},
     {REST_OF({"9 9 0 -1 1 -2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 1"}), ADJ}, 1,
     PARTS_2, "part 1 has a negative number of steps"},
    {"temel2_present", {"1"},
     {{"REST.AUX", BOTTOM_REST}, ADJ, {"TEMEL2.AUX", "old\r\n"}}, 1, PARTS_2,
     "TEMEL2.AUX"},
    // Flows of 3E38 fit 32-bit reals, but the zero-net profile takes the
    // field down to -1.5 times the flow: no such field is written.
    {"field_beyond_32_bit_reals", {"1"},
     {REST_OF({"9 4 0 1 1 5 3.0E38 0.0 3"}), ADJ}, 1,
     "There are 1 parts of the open boundary.\r\n\r\n", "TEMEL2.AUX"},
};

INSTANTIATE_TEST_SUITE_P(Balflow, EarlyEnd, ::testing::ValuesIn(end_cases),
                         [](const auto& info) { return info.param.name; });

// The argument read as two characters in (I2): "123" is 12, an unattended
// run (no question after the warning); "0", "-1" and an empty argument
// are interactive: the question comes.
TEST(Argument, RunModeFromItsFirstTwoCharacters) {
  struct Case {
    std::string arg;
    bool asks;
  };
  for (const Case& c : {Case{"123", false}, Case{"1", false}, Case{"0", true},
                        Case{"-1", true}, Case{"", true}}) {
    SCOPED_TRACE("argument '" + c.arg + "'");
    WorkDir dir;
    dir.put("REST.AUX", three_parts("6.0", "-2.0", "2.0"));
    dir.put("ADJUST.AUX", THREE_PARTS_ADJUST);
    const Outcome r = run_balflow(dir, {c.arg}, "\nn\n");
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    const bool asked =
        r.result.out.find("Do you wish to abort the processing? (Y/N): ") !=
        std::string::npos;
    EXPECT_EQ(asked, c.asks);
    EXPECT_TRUE(dir.has("TEMEL2.AUX"));
  }
}

}  // namespace
}  // namespace suite::testing::balflow
