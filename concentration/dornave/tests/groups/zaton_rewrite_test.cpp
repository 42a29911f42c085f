// DORNAVE's second run after the interpolation: ZATON.AUX, INFORM3.AUX and
// the Bi-point groups, run through the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dornave_fixture.hpp"

namespace {

using namespace dornave_test;
using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::WorkDir;

// Groups 2 and 3 stay held, group 1 is freed by the dropped point; the
// point in column 19 lies off the grid (its flat index would fall on the
// code-4 knot (3,3)) and the one of group 0 is kept as it is.
const std::string ZATON_REPLACED = crlf({
    "   7   9  .1000E+01",
    "00000000",
    "02222220",
    "02222220",
    "01111110",
    "01141110",
    "03333330",
    ZR_RECORD,
    "   4   1   1   1   2",
    "   2   5  .3000E+01   1  .5000E+00  .2500E+00",
    "   4   2  .2500E+01   2  .0000E+00  .0000E+00",
    "   1  19  .1000E+01   3  .0000E+00  .0000E+00",
    "   5   2  .1500E+01   0  .0000E+00  .0000E+00",
    "   3   4  .4000E+01   5  .5000E+00 -.2500E+00",
    "   2   6  .6000E+01   7",
    "  12  .8000E+01",
});

TEST(DornaveZaton, SecondRunAddsGroupAndDropsReplacedPoint) {
  WorkDir dir;
  put_second_run_inputs(dir);
  dir.put("ZATON.AUX", ZATON_REPLACED);

  auto r = run_program("DORNAVE", dir, "\n");
  ASSERT_EQ(r.status, 0) << r.err;

  // The new group first in row order, the kept points after it (the
  // off-grid one and the one of group 0 included), lists 2 to 4 and NL5 as
  // they were; the grid is CENTRE.AUX's, the 4 of (5,4) stays.
  EXPECT_EQ(dir.get("ZATON.AUX"),
            crlf({
                "   6   8  .1000E+01",
                "00000000",
                "02224420",
                "02442220",
                "01111110",
                "01141110",
                "03333330",
                ZR_RECORD,
                "   7   1   1   1   2",
                "   2   5  .9000E+01   1  .0000E+00  .0000E+00",
                "   2   6  .9000E+01   1  .0000E+00  .0000E+00",
                "   3   3  .7000E+01   1  .0000E+00  .0000E+00",
                "   3   4  .7000E+01   1  .0000E+00  .0000E+00",
                "   4   2  .2500E+01   2  .0000E+00  .0000E+00",
                "   1  19  .1000E+01   3  .0000E+00  .0000E+00",
                "   5   2  .1500E+01   0  .0000E+00  .0000E+00",
                "   3   4  .4000E+01   5  .5000E+00 -.2500E+00",
                "   2   6  .6000E+01   7",
                "  12  .8000E+01",
            }));
  EXPECT_EQ(dir.get("INFORM3.AUX"), inform3({{2, 5, ".90E+01"},
                                             {2, 6, ".90E+01"},
                                             {3, 3, ".70E+01"},
                                             {3, 4, ".70E+01"}}));
  EXPECT_FALSE(dir.has("LOSE.AUX"));
  EXPECT_EQ(temp_files(dir), std::vector<std::string>{});

  // The dropped-points screen was shown and the screen restored after it.
  EXPECT_EQ(count(r.out, "ATTENTION !"), 1);
  EXPECT_NE(r.out.find("Previously  defined  concentrations"), std::string::npos);
  EXPECT_EQ(count(r.out, "There exist already"), 0);
}

TEST(DornaveZaton, NewGroupIsTheSmallestFreeOne) {
  // Groups 1, 2 and 4 held, a group above 9 consulted by nothing: group 3.
  WorkDir dir;
  put_second_run_inputs(dir);
  dir.put("ZATON.AUX", zaton_with_list1({
                           "   4   2  .1000E+01   4  .0000E+00  .0000E+00",
                           "   4   3  .1000E+01   1  .0000E+00  .0000E+00",
                           "   4   4  .1000E+01  12  .0000E+00  .0000E+00",
                           "   4   5  .1000E+01   2  .0000E+00  .0000E+00",
                       }));
  auto r = run_program("DORNAVE", dir, "");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string z = dir.get("ZATON.AUX");
  EXPECT_NE(z.find(crlf({"   8   0   0   0   0",
                         "   2   5  .9000E+01   3  .0000E+00  .0000E+00"})),
            std::string::npos)
      << z;
  // Nothing dropped: no screen, no typed line needed.
  EXPECT_EQ(count(r.out, "ATTENTION !"), 0);
}

TEST(DornaveZaton, EmptyListOneGivesGroupOne) {
  WorkDir dir;
  put_second_run_inputs(dir);
  dir.put("ZATON.AUX", zaton_with_list1({}));
  auto r = run_program("DORNAVE", dir, "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("ZATON.AUX"),
            crlf({
                "   6   8  .1000E+01",
                "00000000",
                "02224420",
                "02442220",
                "01111110",
                "01111110",
                "03333330",
                ZR_RECORD,
                "   4   0   0   0   0",
                "   2   5  .9000E+01   1  .0000E+00  .0000E+00",
                "   2   6  .9000E+01   1  .0000E+00  .0000E+00",
                "   3   3  .7000E+01   1  .0000E+00  .0000E+00",
                "   3   4  .7000E+01   1  .0000E+00  .0000E+00",
            }));
}

TEST(DornaveZaton, AllNineGroupsHeldLeavesZatonUnchanged) {
  WorkDir dir;
  put_second_run_inputs(dir);
  std::vector<std::string> list1;
  for (int g = 1; g <= 9; ++g)
    list1.push_back("   5" + suite::format_integer(g % 6 + 2, 4) +
                    "  .1000E+01" + suite::format_integer(g, 4) +
                    "  .0000E+00  .0000E+00");
  const std::string zaton = zaton_with_list1(list1);
  dir.put("ZATON.AUX", zaton);

  auto r = run_program("DORNAVE", dir, "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("ZATON.AUX"), zaton);
  EXPECT_EQ(dir.names(), second_run_names());
  EXPECT_EQ(count(r.out, "There exist already  9 various groups"), 1);
}

TEST(DornaveZaton, DroppedGroupMakesRoomWhenNineWereHeld) {
  // Nine groups, but the one of group 5 lies on the new input: it is
  // dropped, its group reused.
  WorkDir dir;
  put_second_run_inputs(dir);
  std::vector<std::string> list1;
  for (int g = 1; g <= 9; ++g)
    list1.push_back((g == 5 ? std::string("   3   3") : "   5" + suite::format_integer(g % 6 + 2, 4)) +
                    "  .1000E+01" + suite::format_integer(g, 4) +
                    "  .0000E+00  .0000E+00");
  dir.put("ZATON.AUX", zaton_with_list1(list1));
  auto r = run_program("DORNAVE", dir, "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string z = dir.get("ZATON.AUX");
  EXPECT_NE(z.find(crlf({"  12   0   0   0   0",
                         "   2   5  .9000E+01   5  .0000E+00  .0000E+00"})),
            std::string::npos)
      << z;
  EXPECT_EQ(z.find("   3   3  .1000E+01   5"), std::string::npos);
  EXPECT_TRUE(dir.has("INFORM3.AUX"));
}

// A ZATON.AUX that would hold more points than DORNAVE reads back is not
// written: the failure path instead, with the number of code-4 knots.
TEST(DornaveZaton, RewriteBeyondCapacityTakesTheFailurePath) {
  struct Case {
    int list4;
    bool rewritten;
  };
  // Four new points: 646 + 4 = 650 fits, 647 + 4 does not.
  for (const Case c : {Case{646, true}, Case{647, false}}) {
    SCOPED_TRACE(c.list4);
    WorkDir dir;
    put_second_run_inputs(dir);
    const std::string zaton = zaton_with_list4(c.list4);
    dir.put("ZATON.AUX", zaton);
    auto r = run_program("DORNAVE", dir, "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    if (c.rewritten) {
      EXPECT_NE(dir.get("ZATON.AUX"), zaton);
      EXPECT_TRUE(dir.has("INFORM3.AUX"));
      EXPECT_FALSE(dir.has("LOSE.AUX"));
      // Read back by the next run: the same lists, the new group dropped
      // and added again.
      WorkDir again;
      put_second_run_inputs(again);
      again.put("ZATON.AUX", dir.get("ZATON.AUX"));
      auto r2 = run_program("DORNAVE", again, "\n");
      EXPECT_EQ(r2.status, 0) << r2.err;
      EXPECT_EQ(again.get("ZATON.AUX"), dir.get("ZATON.AUX"));
    } else {
      EXPECT_EQ(dir.get("ZATON.AUX"), zaton);
      EXPECT_FALSE(dir.has("INFORM3.AUX"));
      EXPECT_EQ(dir.get("LOSE.AUX"), crlf({"   4"}));
      EXPECT_NE(r.out.find("A countinuous input cannot be"), std::string::npos);
      EXPECT_NE(r.out.find("Press ENTER to continue "), std::string::npos);
    }
    EXPECT_EQ(temp_files(dir), std::vector<std::string>{});
  }
}

// ZATON.AUX contents the second run cannot work with: a fatal error, and
// ZATON.AUX as it was, no INFORM3.AUX.
TEST(DornaveZaton, FaultyZatonIsFatalAndLeavesItUnchanged) {
  struct Case {
    const char* what;
    std::string zaton;
  };
  const std::string header = crlf({"   6   8  .1000E+01", "00000000", "02222220",
                                   "02222220", "01111110", "01111110",
                                   "03333330", ZR_RECORD});
  const Case cases[] = {
      {"a list-1 record missing",
       header + crlf({"   2   0   0   0   0",
                      "   4   2  .1000E+01   1  .0000E+00  .0000E+00"})},
      {"a malformed concentration",
       header + crlf({"   1   0   0   0   0",
                      "   4   2  .1X00E+01   1  .0000E+00  .0000E+00"})},
      {"the mosaic cut short", crlf({"   6   8  .1000E+01", "00000000", "02222220"})},
      {"a negative count", header + crlf({"   0  -1   0   0   0"})},
      {"more than 650 records", header + crlf({"   0   0   0 651   0"})},
      {"a group above 50",
       header + crlf({"   1   0   0   0   0",
                      "   4   2  .1000E+01  51  .0000E+00  .0000E+00"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    put_second_run_inputs(dir);
    dir.put("ZATON.AUX", c.zaton);
    auto r = run_program("DORNAVE", dir, "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ZATON.AUX"), std::string::npos) << r.err;
    EXPECT_EQ(dir.get("ZATON.AUX"), c.zaton);
    EXPECT_EQ(dir.names(), second_run_names());
  }
}

TEST(DornaveZaton, MissingZatonIsFatal) {
  WorkDir dir;
  put_second_run_inputs(dir);
  auto r = run_program("DORNAVE", dir, "");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ZATON.AUX"), std::string::npos) << r.err;
  EXPECT_EQ(dir.names(), second_run_inputs_names());
}

TEST(DornaveZaton, Inform3PresentIsFatalBeforeZatonIsTouched) {
  WorkDir dir;
  put_second_run_inputs(dir);
  dir.put("ZATON.AUX", ZATON_REPLACED);
  dir.put("INFORM3.AUX", "old\r\n");
  auto r = run_program("DORNAVE", dir, "\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("INFORM3.AUX"), std::string::npos) << r.err;
  EXPECT_EQ(dir.get("ZATON.AUX"), ZATON_REPLACED);
  EXPECT_EQ(dir.get("INFORM3.AUX"), "old\r\n");
  EXPECT_EQ(temp_files(dir), std::vector<std::string>{});
}

// INDCOL.DAT missing when a screen is due: the program ends at once without
// a word, status 0, nothing written.
TEST(DornaveZaton, MissingScreenColoursEndTheRunSilently) {
  std::vector<std::string> nine;
  for (int g = 1; g <= 9; ++g)
    nine.push_back("   5" + suite::format_integer(g % 6 + 2, 4) + "  .1000E+01" +
                   suite::format_integer(g, 4) + "  .0000E+00  .0000E+00");
  struct Case {
    const char* what;
    std::string zaton;
  };
  const Case cases[] = {{"dropped-points screen", ZATON_REPLACED},
                        {"nine-groups screen", zaton_with_list1(nine)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir;
    put_second_run_inputs(dir);
    dir.put("ZATON.AUX", c.zaton);
    std::filesystem::remove(dir.path() / "INDCOL.DAT");
    auto r = run_program("DORNAVE", dir, "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.get("ZATON.AUX"), c.zaton);
    EXPECT_FALSE(dir.has("INFORM3.AUX"));
    EXPECT_FALSE(dir.has("LOSE.AUX"));
    EXPECT_EQ(count(r.out, "ATTENTION !"), 0);
  }
}

}  // namespace
