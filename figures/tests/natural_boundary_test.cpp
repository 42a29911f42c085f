// The natural boundary: the question, GRANICA.AUX polylines and PIER.AUX
// piers as move and draw records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure_test_support.hpp"
#include "natural_boundary.hpp"
#include "virtual_screen.hpp"

namespace suite::figures {
namespace {

using suite::testing::CapturedConsole;
using suite::testing::crlf;
using test::dr;
using test::InWorkDir;
using test::mv;
using test::PlotRecords;

const std::string QUESTION =
    "\r\n\r\nDo you wish the natural boundary to be drawn? (Y/N):";

// The records drawn for the answer, with XMIN = 10, YMIN = -2, DX = 0.5.
std::vector<std::string> draw(const std::string& answer) {
  // The answer is put on the captured console before the boundary is drawn, since the question is
  // asked inside draw_natural_boundary.
  CapturedConsole cc(answer);
  PlotRecords p;
  draw_natural_boundary(p.plot, 10.0f, -2.0f, 0.5f);
  EXPECT_EQ(cc.output(), QUESTION);
  return p.sink.records;
}

TEST(NaturalBoundary, PolylinesByNumber) {
  InWorkDir wd;
  // Each record is X1 Y1 X2 Y2 K in grid values. The second keeps K = 1 and so adds only a draw;
  // the third changes K and starts with a move. Commas separate as blanks do, and the fourth
  // record is spread over two lines.
  wd.dir().put("GRANICA.AUX", crlf({"0 0 1 0 1", "1 0 2 0 1", "0,1,1,1,2", "1 1",
                                    "2 1 2"}));
  EXPECT_EQ(draw("y\n"), (std::vector<std::string>{
                             mv("  1.00,  1.00"), dr("  1.80,  1.00"),
                             dr("  2.60,  1.00"),
                             mv("  1.00,  1.80"), dr("  1.80,  1.80"),
                             dr("  2.60,  1.80")}));
}

TEST(NaturalBoundary, ContinuationDrawsFromWhereThePenStands) {
  InWorkDir wd;
  // K = -1 first: taken as the continuation of a line. Two lines of number
  // 3 with nothing between them are one line: the second start is skipped.
  wd.dir().put("GRANICA.AUX",
               crlf({"5 5 1 1 -1", "0 0 1 1 3", "1 1 2 2 3", "7 7 3 3 3"}));
  // An empty answer counts as yes. The last record's start (7, 7) leaves no trace: the pen goes on
  // from 2.60 to 3.40.
  EXPECT_EQ(draw("\n"), (std::vector<std::string>{
                            dr("  1.80,  1.80"),
                            mv("  1.00,  1.00"), dr("  1.80,  1.80"),
                            dr("  2.60,  2.60"), dr("  3.40,  3.40")}));
}

TEST(NaturalBoundary, PiersTruncateToWholeGridSteps) {
  InWorkDir wd;
  // (11.495 - 10)/0.5 = 2.99 gives 2; (9.75 - 10)/0.5 = -0.5 gives 0.
  wd.dir().put("PIER.AUX", crlf({"11.495 -1.0 9.75 -2.0", "12.0 0.0 12.0 1.0"}));
  // Piers are given in the units of XMIN, YMIN and DX, unlike the coastline. A step count n is
  // then plotted at 0.8*n + 1: 2 gives 2.60, and for the second pier 12.0 gives 4 steps and 4.20.
  EXPECT_EQ(draw("Y\n"), (std::vector<std::string>{
                             mv("  2.60,  2.60"), dr("  1.00,  1.00"),
                             mv("  4.20,  4.20"), dr("  4.20,  5.80")}));
}

TEST(NaturalBoundary, CoastlineThenPiers) {
  InWorkDir wd;
  wd.dir().put("GRANICA.AUX", crlf({"0 0 1 0 1"}));
  wd.dir().put("PIER.AUX", crlf({"10 -2 10.5 -2"}));
  EXPECT_EQ(draw("y\n"), (std::vector<std::string>{
                             mv("  1.00,  1.00"), dr("  1.80,  1.00"),
                             mv("  1.00,  1.00"), dr("  1.80,  1.00")}));
}

TEST(NaturalBoundary, AtMost1000SegmentsAnd5Piers) {
  InWorkDir wd;
  std::vector<std::string> coast, piers;
  // Every record has its own number, so each costs a move and a draw: 1000 records make 2000. The
  // end X alternates between 1 and 0, which tells record 1000 from record 1001.
  for (int k = 1; k <= 1001; ++k)
    coast.push_back("0 0 " + std::to_string(k % 2) + " 0 " + std::to_string(k));
  // Pier k ends at 10 + k, that is 2k grid steps from XMIN, so the last pier drawn can be
  // recognised by its end.
  for (int k = 1; k <= 6; ++k) piers.push_back("10 -2 " + std::to_string(10 + k) + " -2");
  wd.dir().put("GRANICA.AUX", crlf(coast));
  wd.dir().put("PIER.AUX", crlf(piers));
  const auto r = draw("y\n");
  ASSERT_EQ(r.size(), 2000u + 10u);
  EXPECT_EQ(r[1999], dr("  1.00,  1.00"));  // record 1000 ends at 0
  EXPECT_EQ(r[2009], dr("  9.00,  1.00"));  // pier 5 ends at grid value 10
}

TEST(NaturalBoundary, EmptyMissingAndCutShortFiles) {
  {
    InWorkDir wd;
    EXPECT_TRUE(draw("y\n").empty());
  }
  {
    InWorkDir wd;
    wd.dir().put("GRANICA.AUX", "");
    // Three numbers of the four a pier needs: the incomplete record is dropped without an error.
    wd.dir().put("PIER.AUX", crlf({"10 -2 10.5"}));
    EXPECT_TRUE(draw("y\n").empty());
  }
  {
    InWorkDir wd;
    // Running out of data inside the second record ends the reading but keeps the segment already
    // drawn.
    wd.dir().put("GRANICA.AUX", crlf({"0 0 1 0 1", "2 2 3"}));
    EXPECT_EQ(draw("y\n"),
              (std::vector<std::string>{mv("  1.00,  1.00"), dr("  1.80,  1.00")}));
  }
}

TEST(NaturalBoundary, NoOpensNeitherFile) {
  InWorkDir wd;
  // Text that is no number would be fatal if it were read, so coming back with no records shows
  // that both files were left alone.
  wd.dir().put("GRANICA.AUX", crlf({"x y z"}));
  wd.dir().put("PIER.AUX", crlf({"x y z"}));
  EXPECT_TRUE(draw("n\n").empty());
  EXPECT_TRUE(draw("N\n").empty());
}

TEST(NaturalBoundary, MalformedNumberIsFatal) {
  for (const char* file : {"GRANICA.AUX", "PIER.AUX"}) {
    InWorkDir wd;
    // The x is fourth in its line, so it falls within the four numbers of a pier as well as the
    // five of a coastline record.
    wd.dir().put(file, crlf({"0 0 1 0 1", "0 0 1 x 1"}));
    auto r = suite::testing::run_in_child(
        [] {
          PlotRecords p;
          draw_natural_boundary(p.plot, 10.0f, -2.0f, 0.5f);
        },
        "y\n");
    EXPECT_EQ(r.status, 1) << file;
    // The message must name the file at fault, as the exit status is the same for both.
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace suite::figures
