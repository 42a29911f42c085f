// BALFLOW's mosaic check and the diagnoses of the chaining in OPIS.AUX:
// part knots without code 3, an end knot off the open boundary, an end
// knot that no other part meets, a coastline walk that fails.
#include <gtest/gtest.h>

#include "balflow_basins.hpp"

namespace suite::testing::balflow {
namespace {

const std::string INCONSISTENT =
    "\r\nThere are   1  inconsistencies with the open boundary."
    "\r\nThe inconsistency can be noticed in the final picture\r\n";
const std::string TWO_PARTS = "There are 2 parts of the open boundary.\r\n";
const std::string THREE_PARTS = "There are 3 parts of the open boundary.\r\n";
const std::string BOTTOM_REST =
    rest({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 1"});

// The balanced run on BOTTOM (see run_tests.cpp) with a coastal code on
// one part knot: counted and recoded, the run goes on to the same field.
// The pair of lines follows every part from the first wrong knot on, with
// the total so far.
TEST(MosaicCheck, PartKnotsWithoutCodeThree) {
  struct Case {
    int col;
    std::string out;
  };
  const Case cases[] = {
      {8, TWO_PARTS + INCONSISTENT + INCONSISTENT + "\r\n"},  // in part 1
      {5, TWO_PARTS + INCONSISTENT + "\r\n"},                 // in part 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    WorkDir dir;
    dir.put("REST.AUX", BOTTOM_REST);
    dir.put("ADJUST.AUX", adjust(with_knot(BOTTOM, 9, c.col, '2')));
    const Outcome r = run_balflow(dir, {"1"});
    EXPECT_EQ(r.result.status, 0) << r.result.err;
    EXPECT_EQ(r.result.out, c.out);
    EXPECT_EQ(dir.get("TEMEL2.AUX"),
              temel2_with({"000000000000", "000000000000", "000000000000",
                           "000000000000", "000000000000", "000000000000",
                           "000000000000", "00000ba00000", "00000ba00000",
                           "00000ba00000"},
                          {{'0', " .0000E+00"}, {'a', " .4000E+01"},
                           {'b', " .2000E+01"}}));
  }
}

const std::string LOOK = "\r\n\r\n\r\n" + LOOK_INTO + "\r\n";

// Part 1 is the lone water knot (5,5): recoded to 3 (the inconsistency),
// it has no code-3 neighbour, so the chain stops at its start knot. The
// dump shows the recoded mosaic.
TEST(EndKnotReport, LoneKnotOffTheOpenBoundary) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"5 5 0 1 1 0 4.0 0.0 1", "9 4 0 1 1 5 -4.0 0.0 1"}));
  dir.put("ADJUST.AUX", adjust(BOTTOM));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out, TWO_PARTS + INCONSISTENT + INCONSISTENT + LOOK);
  EXPECT_EQ(dir.get("OPIS.AUX"),
            crlf(Rows{" The point of open boundary:   5   5  is not surrounded",
                      " by the other points of an open boundary.",
                      " Look at the mosaic of knots. The points of open",
                      " boundary have the code \"3\".", ""} +
                 with_knot(BOTTOM, 5, 5, '3')));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "REST.AUX"}));
}

// THREE_SIDES with part 2 given downwards, so the walk from part 1 meets
// it at its end knot (8,2) and reverses it, and part 3 three steps long:
// its end knot (6,11) lies between two code-3 knots, where no part starts
// or ends. The table shows part 2 reversed. ((/) writes two empty
// records.)
TEST(EndPointTable, NoPartWhereTheOpenBoundaryGoesOn) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"9 9 0 -1 1 5 5.0 0.0 1", "3 2 1 0 1 5 -5.0 0.0 2",
                            "3 11 1 0 1 3 2.0 0.0 3"}));
  dir.put("ADJUST.AUX", adjust(THREE_SIDES));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.out,
            THREE_PARTS + "\r\nThere are inconsistencies with the open boundary.\r\n"
                          "\r\n" + LOOK_INTO + "\r\n");
  EXPECT_EQ(dir.get("OPIS.AUX"),
            crlf({" All points of the open boundary are between the following endpoints:",
                  "", "       begining      finishing", "",
                  "   1.     9   9     9   4", "   2.     8   2     3   2",
                  "   3.     3  11     6  11", "", "",
                  " The point   6  11 should coincide with another end-point."}));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "REST.AUX"}));
}

// A ring of open boundary round the water knots (4,4) to (5,5), four parts
// joined corner to corner (each corner has two code-3 neighbours, so the
// chain goes straight on), and a fifth part on the land below. The fourth
// step ends at (3,3), part 1's start: part 1 again, one step before the
// last. The fifth part is never laid; the table shows the parts as they
// stood.
TEST(EndPointTable, ARingClosedBeforeTheLastPart) {
  WorkDir dir;
  dir.put("REST.AUX", rest({"3 3 0 1 1 3 2.0 0.0 1", "3 6 1 0 1 3 -1.0 0.0 2",
                            "6 6 0 -1 1 3 1.0 0.0 1", "6 3 -1 0 1 3 -1.0 0.0 2",
                            "8 4 0 1 1 1 -1.0 0.0 1"}));
  dir.put("ADJUST.AUX", adjust({"00000000", "02222220", "02333320", "02311320",
                                "02311320", "02333320", "02222220", "00033000"}));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  EXPECT_EQ(r.result.out,
            "There are 5 parts of the open boundary.\r\n"
            "\r\nThere are inconsistencies with the open boundary.\r\n"
            "\r\n" + LOOK_INTO + "\r\n");
  EXPECT_EQ(dir.get("OPIS.AUX"),
            crlf({" All points of the open boundary are between the following endpoints:",
                  "", "       begining      finishing", "",
                  "   1.     3   3     3   6", "   2.     3   6     6   6",
                  "   3.     6   6     6   3", "   4.     6   3     3   3",
                  "   5.     8   4     8   5", "", "",
                  " The point   3   3 should coincide with another end-point."}));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "REST.AUX"}));
}

const std::string NOT_CONNECTED =
    "\r\n\r\nPoints of the open boundary and flow points are not"
    "\r\nconnected by the basin boundary around both sides.";

// A failed walk in an unattended run: the console text, and in OPIS.AUX
// the two knots and the marks of the walk.
struct WalkReportCase {
  const char* name;
  Rows basin;
  std::string rest;
  std::string out;
  Rows records;  // the two knots
  Rows marks;
};

void expect_walk_report(const WalkReportCase& c) {
  SCOPED_TRACE(c.name);
  WorkDir dir;
  dir.put("REST.AUX", c.rest);
  dir.put("ADJUST.AUX", adjust(c.basin));
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(r.result.err, "");
  EXPECT_EQ(r.result.out, c.out);
  EXPECT_EQ(dir.get("OPIS.AUX"),
            crlf(Rows{" The following two open boundary points should be",
                      " connected to the coastal boundary points.", ""} +
                 c.records + Rows{"", "", " And look at the unsuccessful try!", ""} +
                 c.marks));
  EXPECT_EQ(r.names, (Rows{"ADJUST.AUX", "OPIS.AUX", "REST.AUX"}));
}

// A gap in the upper coast at (2,6) stops the walk at (2,5). From the end
// of the last part the second record holds part 1's start knot as read;
// from a middle part the start knot of the part after it.
TEST(WalkReport, TheCoastDoesNotConnect) {
  using Case = WalkReportCase;
  const Case cases[] = {
      // BOTTOM: part 2, reversed at (9,7), is walked from (9,4).
      {"from_the_last_part", with_knot(BOTTOM, 2, 6, '0'), BOTTOM_REST,
       TWO_PARTS + NOT_CONNECTED + LOOK, {"   9   4", "   9   9"},
       {"000000000000", "022220000000", "020000000000", "020000000000",
        "020000000000", "020000000000", "020000000000", "020000000000",
        "022100000000", "000000000000"}},
      // THREE_SIDES: walked from (3,2), the end of part 2, towards part 3.
      {"from_a_middle_part", with_knot(THREE_SIDES, 2, 6, '0'),
       rest({"9 9 0 -1 1 5 5.0 0.0 1", "8 2 -1 0 1 5 -5.0 0.0 2",
             "3 11 1 0 1 5 2.0 0.0 3"}),
       THREE_PARTS + NOT_CONNECTED + LOOK, {"   3   2", "   3  11"},
       {"000000000000", "022220000000", "010000000000", "000000000000",
        "000000000000", "000000000000", "000000000000", "000000000000",
        "000000000000", "000000000000"}},
  };
  for (const Case& c : cases) expect_walk_report(c);
}

// The chain goes on only to a part not yet laid, but for its last step:
// a walk that leads back to a part already laid is a failed walk, and the
// report shows the walk and the knot it started from.
TEST(WalkReport, TheCoastLeadsBackToAPartAlreadyLaid) {
  using Case = WalkReportCase;
  const std::string TRYING = "\r\n\r\nTrying to connect boundary points";
  const Case cases[] = {
      // A coast two knots thick on the right. 10 and -6 are corrected by
      // 4/17 = 23.53 % to 7.5 and -7.5. The walk from (2,5), the end of
      // part 1, queues (2,6), (3,7), (4,6) and (5,7) where the coast forks,
      // and from (6,6) meets part 2 at (6,5). Back at (2,6), the first
      // waiting branch, it meets (2,5), part 1's end knot: part 1 again,
      // in the first of two steps. The branches left are explored as
      // usual (four progress records, (6,7) walked) before the chain
      // fails; part 2 is never laid.
      {"in_the_exploration_after_a_part_met",
       {"0000000", "2333322", "2111122", "2111122", "2111122", "2333322",
        "0000000"},
       rest({"2 2 0 1 1 3 10.0 0.0 1", "6 2 0 1 1 3 -6.0 0.0 2"}),
       "The flows through the open boundary are corrected by   23.53%\r\n"
       "of their original values to give zero net flow.\r\n\r\n" +
           TWO_PARTS + TRYING + TRYING + TRYING + TRYING +
           NOT_CONNECTED + LOOK,
       {"   2   5", "   6   2"},
       {"0000000", "0000122", "0000022", "0000022", "0000022", "0000122",
        "0000000"}},
      // BOTTOM with a third part, of kind 3, in the water at (5,5) to
      // (5,7), which no coast reaches. Part 1 leads straight on to part 2
      // (reversed at (9,7)); the walk from (9,4), part 2's end, goes all
      // round the coast and meets part 1's start (9,9) in the second of
      // three steps. The records show part 2's end, where the walk began,
      // and the start of part 3, which comes after it.
      {"from_a_middle_part_straight_to_part_one",
       with_knot(with_knot(with_knot(BOTTOM, 5, 5, '3'), 5, 6, '3'), 5, 7, '3'),
       rest({"9 9 0 -1 1 2 4.0 0.0 2", "9 4 0 1 1 3 -4.0 0.0 1",
             "5 5 0 1 1 2 1.0 0.0 3"}),
       THREE_PARTS + NOT_CONNECTED + LOOK, {"   9   4", "   5   5"},
       {"000000000000", "022222222220", "020000000020", "020000000020",
        "020000000020", "020000000020", "020000000020", "020000000020",
        "022100001220", "000000000000"}},
  };
  for (const Case& c : cases) expect_walk_report(c);
}

// OPIS.AUX left from an earlier run: its creation is fatal, the old file
// stays and no TEMEL2.AUX is written.
TEST(WalkReport, OpisAlreadyPresent) {
  WorkDir dir;
  dir.put("REST.AUX", BOTTOM_REST);
  dir.put("ADJUST.AUX", adjust(with_knot(BOTTOM, 2, 6, '0')));
  dir.put("OPIS.AUX", "old\r\n");
  const Outcome r = run_balflow(dir, {"1"});
  EXPECT_EQ(r.result.status, 1);
  EXPECT_NE(r.result.err.find("OPIS.AUX"), std::string::npos) << r.result.err;
  EXPECT_EQ(dir.get("OPIS.AUX"), "old\r\n");
  EXPECT_FALSE(dir.has("TEMEL2.AUX"));
}

}  // namespace
}  // namespace suite::testing::balflow
