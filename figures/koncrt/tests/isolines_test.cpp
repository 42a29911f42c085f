// Reading POLUPO.AUX and joining the isoline segments into chains, on small
// segment lists whose chains are followed by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "isolines.hpp"
#include "program_test.hpp"
#include "records.hpp"

namespace {

using suite::TextSource;
using suite::testing::crlf;
using namespace suite::koncrt;

struct Seg {
  int C, I, J;
  float XA, YA, XB, YB;
};

// One segment record in the columns of (3I3,4F6.2); the ends are given
// with three decimals, a point in a field overriding its two.
std::string record(const Seg& s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%3d%3d%3d%6.3f%6.3f%6.3f%6.3f", s.C, s.I,
                s.J, static_cast<double>(s.XA), static_cast<double>(s.YA),
                static_cast<double>(s.XB), static_cast<double>(s.YB));
  return buf;
}

std::string polupo(const std::vector<Seg>& segs) {
  std::vector<std::string> lines;
  for (const Seg& s : segs) lines.push_back(record(s));
  return crlf(lines);
}

// Each chain as "x,y x,y ...", the first point the pen-up move.
std::string point(suite::koncrt::GridPoint p) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g,%g", p.x, p.y);
  return buf;
}

struct Chained {
  bool complete = true;
  std::vector<std::string> chains;
};

// A source without records, as a file holding only the frame record is
// after that record.
class NoRecords : public suite::RecordSource {
 public:
  bool get_record(std::string&) override { return false; }
  std::string_view source_name() const override { return "POLUPO.AUX"; }
};

Chained chain(suite::RecordSource& src) {
  static SegmentTable table;
  read_segments(src, table);
  Chained out;
  out.complete = chain_isolines(table, [&](const Polyline& line) {
    std::string s = point(line.start);
    for (GridPoint p : line.path) s += " " + point(p);
    out.chains.push_back(s);
  });
  return out;
}

Chained chain(const std::string& text) {
  TextSource src(text, "POLUPO.AUX");
  return chain(src);
}

using Chains = std::vector<std::string>;

TEST(PolupoRead, FrameRecordByColumns) {
  // XA, YA, XB, YB in four F6.2 fields and the unused integer; a field
  // without a point takes its last two digits as decimals.
  TextSource src(crlf({"  0.00  0.00 10.00   800 7"}), "POLUPO.AUX");
  const Frame f = read_frame(src);
  EXPECT_EQ(f.XA, 0.0f);
  EXPECT_EQ(f.YA, 0.0f);
  EXPECT_EQ(f.XB, 10.0f);
  EXPECT_EQ(f.YB, 8.0f);
}

TEST(PolupoRead, SegmentsFillTheTableAndTheLastIndexOfEachCode) {
  TextSource src(polupo({{1, 2, 3, 1.0f, 2.0f, 1.5f, 2.5f},
                         {1, 4, 5, 0.0f, 0.0f, 0.0f, 0.0f},
                         {3, 1, 1, 0.0f, 0.0f, 0.0f, 0.0f}}),
                 "POLUPO.AUX");
  static SegmentTable t;
  read_segments(src, t);
  EXPECT_EQ(t.NSEG, 3);
  EXPECT_EQ(t.SEGC(1), 1);
  EXPECT_EQ(t.SEGI(1), 2);
  EXPECT_EQ(t.SEGJ(1), 3);
  EXPECT_EQ(t.XB(1), 1.5f);
  EXPECT_EQ(t.YB(1), 2.5f);
  EXPECT_EQ(t.LAST(1), 2);
  EXPECT_EQ(t.LAST(2), 0);
  EXPECT_EQ(t.LAST(3), 3);
}

TEST(IsolineChains, EndsJoinOnlyCloserThanTheBound) {
  // Filed under (4,5) and (4,6); the second segment's end A misses the
  // first one's end B by dx + dy.
  struct C { float dx, dy; Chains expected; };
  const C cases[] = {
      {0.005f, 0.004f, {"3,4 3.5,4.5 3.6,5"}},
      {0.007f, 0.004f, {"3,4 3.5,4.5", "3.507,4.504 3.6,5"}},
      {0.0f, 0.0f, {"3,4 3.5,4.5 3.6,5"}},
      {0.0f, 0.011f, {"3,4 3.5,4.5", "3.5,4.511 3.6,5"}},
  };
  for (const C& c : cases) {
    Chained r = chain(polupo({{1, 4, 5, 3.0f, 4.0f, 3.5f, 4.5f},
                              {1, 4, 6, 3.5f + c.dx, 4.5f + c.dy, 3.6f, 5.0f}}));
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.chains, c.expected) << c.dx << " " << c.dy;
  }
}

TEST(IsolineChains, OpenLineSeededInTheMiddleRunsFromSideTwoToSideOne) {
  // The middle segment comes first: A = (2,2), B = (3,2). The segment at
  // its end B is found on side 1, the one at end A on side 2, each touched
  // at its end B so that the far end is its end A.
  Chained r = chain(polupo({{1, 3, 3, 2.0f, 2.0f, 3.0f, 2.0f},
                            {1, 3, 4, 4.0f, 2.5f, 3.0f, 2.0f},
                            {1, 4, 3, 1.0f, 1.5f, 2.0f, 2.0f}}));
  EXPECT_EQ(r.chains, (Chains{"1,1.5 2,2 3,2 4,2.5"}));
}

TEST(IsolineChains, LongerSideTwoIsDrawnBackwardsToTheSeed) {
  // Side 2 grows twice: (1,0) then (0,0); it is drawn from its far end.
  Chained r = chain(polupo({{2, 5, 5, 1.0f, 0.0f, 2.0f, 0.0f},
                            {2, 5, 5, 0.0f, 0.0f, 1.0f, 0.0f},
                            {2, 5, 5, -1.0f, 0.0f, 0.0f, 0.0f}}));
  EXPECT_EQ(r.chains, (Chains{"-1,0 0,0 1,0 2,0"}));
}

TEST(IsolineChains, ClosedRingIsOneMoveAndOneDrawPerSegment) {
  Chained r = chain(polupo({{1, 2, 2, 0.0f, 0.0f, 1.0f, 0.0f},
                            {1, 2, 3, 1.0f, 0.0f, 1.0f, 1.0f},
                            {1, 3, 2, 0.0f, 1.0f, 0.0f, 0.0f},
                            {1, 3, 3, 1.0f, 1.0f, 0.0f, 1.0f}}));
  EXPECT_EQ(r.chains, (Chains{"0,0 1,0 1,1 0,1 0,0"}));
}

TEST(IsolineChains, MatchingEndsTwoKnotsApartDoNotJoin) {
  for (Seg second : {Seg{1, 6, 5, 1.0f, 1.0f, 2.0f, 2.0f},
                     Seg{1, 4, 7, 1.0f, 1.0f, 2.0f, 2.0f}}) {
    Chained r = chain(polupo({{1, 4, 5, 0.0f, 0.0f, 1.0f, 1.0f}, second}));
    EXPECT_EQ(r.chains, (Chains{"0,0 1,1", "1,1 2,2"}));
  }
}

TEST(IsolineChains, FirstContinuationInSearchOrderWins) {
  // Three free segments touch the seed's end B = (1,1), all filed under
  // row 4. The one under the lower column (4,4) wins over a lower index
  // under (4,6); of the two under (4,4) the lower index wins.
  Chained r = chain(polupo({{1, 4, 5, 0.0f, 0.0f, 1.0f, 1.0f},
                            {1, 4, 6, 1.0f, 1.0f, 6.0f, 6.0f},
                            {1, 4, 4, 1.0f, 1.0f, 3.0f, 3.0f},
                            {1, 4, 4, 5.0f, 5.0f, 1.0f, 1.0f}}));
  EXPECT_EQ(r.chains, (Chains{"0,0 1,1 3,3", "1,1 6,6", "5,5 1,1"}));
}

TEST(IsolineChains, EndATriedBeforeEndB) {
  // Both ends of the second segment lie within the bound of the seed's end
  // B: it continues from its end A, so the new point is its end B.
  Chained r = chain(polupo({{1, 4, 5, 0.0f, 0.0f, 1.0f, 1.0f},
                            {1, 4, 5, 1.004f, 1.0f, 1.0f, 1.004f}}));
  EXPECT_EQ(r.chains, (Chains{"0,0 1,1 1,1.004"}));
}

TEST(IsolineChains, CodesAreChainedInTurnUpToTheLargestPresent) {
  // Codes 1, 2 and 4: code 3's range is empty; segments never join across
  // codes even where their ends meet.
  Chained r = chain(polupo({{1, 2, 2, 0.0f, 0.0f, 1.0f, 0.0f},
                            {2, 2, 2, 1.0f, 0.0f, 2.0f, 0.0f},
                            {4, 2, 2, 2.0f, 0.0f, 3.0f, 0.0f},
                            {4, 2, 2, 3.0f, 0.0f, 4.0f, 0.0f}}));
  EXPECT_EQ(r.chains, (Chains{"0,0 1,0", "1,0 2,0", "2,0 3,0 4,0"}));
}

TEST(IsolineChains, SegmentsOfACodeFiledBeforeALowerCodeAreNotDrawn) {
  // Code 2, then code 1 twice, then code 3: the range of code 1 runs from
  // the first segment to the third, so code 2's range is empty and its
  // segment, lying in code 1's range, is never seeded.
  Chained r = chain(polupo({{2, 1, 1, 5.0f, 5.0f, 6.0f, 6.0f},
                            {1, 1, 1, 0.0f, 0.0f, 1.0f, 0.0f},
                            {1, 1, 1, 1.0f, 0.0f, 2.0f, 0.0f},
                            {3, 1, 1, 7.0f, 7.0f, 8.0f, 8.0f}}));
  EXPECT_EQ(r.chains, (Chains{"0,0 1,0 2,0", "7,7 8,8"}));
}

TEST(IsolineChains, SearchStopsAtAFreeSegmentFiledTwoRowsFurther) {
  // Code 1 out of row order: the segment under row 9 stands between the
  // seed and its continuation, so the search stops there and the line is
  // drawn as two chains. In row order the same segments give one chain.
  const Seg seed{1, 3, 3, 0.0f, 0.0f, 1.0f, 1.0f};
  const Seg far{1, 9, 9, 7.0f, 7.0f, 8.0f, 8.0f};
  const Seg next{1, 3, 4, 1.0f, 1.0f, 2.0f, 2.0f};
  EXPECT_EQ(chain(polupo({seed, far, next})).chains,
            (Chains{"0,0 1,1", "7,7 8,8", "1,1 2,2"}));
  EXPECT_EQ(chain(polupo({seed, next, far})).chains,
            (Chains{"0,0 1,1 2,2", "7,7 8,8"}));
}

TEST(IsolineChains, RowsBeforeIcMinusOneAreNeverSearched) {
  // In row order: the chain runs down from row 1 to the point (4,0) under
  // knot (4,1). Segment 2 touches (4,0) but is filed under row 2, two rows
  // back, and is not taken; of segment 5 under (3,2) and segment 8 under
  // (5,1), both touching (4,0), the lower row wins though it comes later
  // in the search for its column. At (3,0) under (3,1), segment 7 under
  // (4,1) wins over segment 6 under (4,2), which comes first in the file.
  const Seg s1{1, 1, 1, 0.0f, 0.0f, 1.0f, 0.0f};
  const Seg s2{1, 2, 1, 4.0f, 0.0f, 5.0f, 5.0f};
  const Seg s3{1, 2, 1, 1.0f, 0.0f, 2.0f, 0.0f};
  const Seg s4{1, 3, 1, 2.0f, 0.0f, 3.0f, 0.0f};
  const Seg s5{1, 3, 2, 4.0f, 0.0f, 4.0f, 1.0f};
  const Seg s6{1, 4, 2, 3.0f, 0.0f, 3.5f, -1.0f};
  const Seg s7{1, 4, 1, 4.0f, 0.0f, 3.0f, 0.0f};
  const Seg s8{1, 5, 1, 4.0f, 0.0f, 5.0f, 0.0f};
  EXPECT_EQ(chain(polupo({s1, s2, s3, s4, s5, s6, s7, s8})).chains,
            (Chains{"0,0 1,0 2,0 3,0 4,0 4,1", "4,0 5,5", "3,0 3.5,-1",
                    "4,0 5,0"}));
  // The same segments with segment 8 (row 5) filed before segment 5 (row
  // 3): out of row order, every search from rows 2 to 3 stops at segment 8
  // before it reaches segments 5 to 7, and the lines come out otherwise.
  EXPECT_EQ(chain(polupo({s1, s2, s3, s4, s8, s5, s6, s7})).chains,
            (Chains{"0,0 1,0 2,0 3,0", "4,0 5,5", "3.5,-1 3,0 4,0 5,0",
                    "4,0 4,1"}));
}

TEST(IsolineChains, EachCodeIsSearchedWithinItsOwnRange) {
  // Code 1 lies in rows 6 and 7, code 2 after it in rows 1 to 3: each
  // code's range is in row order, the file as a whole is not.
  Chained r = chain(polupo({{1, 6, 1, 0.0f, 0.0f, 1.0f, 0.0f},
                            {1, 7, 1, 1.0f, 0.0f, 2.0f, 0.0f},
                            {2, 1, 1, 0.0f, 0.0f, 1.0f, 0.0f},
                            {2, 2, 1, 1.0f, 0.0f, 2.0f, 0.0f},
                            {2, 3, 1, 2.0f, 0.0f, 3.0f, 0.0f}}));
  EXPECT_EQ(r.chains, (Chains{"0,0 1,0 2,0", "0,0 1,0 2,0 3,0"}));
}

TEST(IsolineChains, NoSegmentsNoChains) {
  NoRecords none;
  Chained r = chain(none);
  EXPECT_TRUE(r.complete);
  EXPECT_TRUE(r.chains.empty());
}

TEST(IsolineChains, SegmentsAfterThe5000thAreNotRead) {
  // 5001 disjoint segments of code 1 filed under one knot.
  std::vector<Seg> segs;
  for (int k = 0; k < 5001; ++k)
    segs.push_back({1, 1, 1, 0.0f, static_cast<float>(k % 50), 1.0f,
                    static_cast<float>(k / 50) + 0.5f});
  TextSource src(polupo(segs), "POLUPO.AUX");
  static SegmentTable t;
  read_segments(src, t);
  EXPECT_EQ(t.NSEG, 5000);
  EXPECT_EQ(t.LAST(1), 5000);
}

}  // namespace
