// The knot marks of MOSAIC.AUX links, the texts of the station labels and
// of the legend lines, and the readers of TOCKE.AUX, DOPUN2.AUX and
// POINT.AUX.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure_texts.hpp"
#include "grid.hpp"
#include "legend.hpp"
#include "links.hpp"
#include "program_test.hpp"
#include "records.hpp"

namespace {

using suite::GRIDDIM;
using suite::IND1;
using suite::TextSource;
using suite::testing::crlf;
using namespace suite::koncrt;

std::vector<int> marked(const KnotMarks& m) {
  std::vector<int> v;
  for (int k = 1; k <= GRIDDIM.NCELLS; ++k)
    if (m(k) != 0) v.push_back(k);
  return v;
}

TEST(MosaicLinks, EachLinkMarksItsTwoKnotsOnce) {
  suite::set_grid_dims(4, 5, "IZVOR.AUX");
  static KnotMarks m;
  m.fill(0);
  // (1,1)-(1,2), the same knot twice, a link given in the other order, and
  // the last grid knot; blank columns after the fourth field are ignored.
  TextSource src(crlf({"  1  1  1  2", "  1  2  1  2", "  4  5  3  5   junk"}),
                 "MOSAIC.AUX");
  mark_links(src, m);
  EXPECT_EQ(marked(m),
            (std::vector<int>{IND1(1, 1), IND1(1, 2), IND1(3, 5), IND1(4, 5)}));
  for (int k : marked(m)) EXPECT_EQ(m(k), 1);
}

TEST(MosaicLinks, RecordsAfterThe2000thAreNotRead) {
  suite::set_grid_dims(50, 100, "IZVOR.AUX");
  static KnotMarks m;
  m.fill(0);
  std::vector<std::string> lines;
  for (int n = 1; n <= 2001; ++n) {
    const int i = (n - 1) / 50 + 1, j = (n - 1) % 50 + 1;
    lines.push_back(suite::format_record("(4I3)", {i, j, i, j}));
  }
  TextSource src(crlf(lines), "MOSAIC.AUX");
  mark_links(src, m);
  EXPECT_EQ(marked(m).size(), 2000u);
  EXPECT_EQ(m(IND1(41, 1)), 0);  // the 2001st link's knot
}

TEST(StationTexts, LabelIsSAndTheNumberInThreeCharacters) {
  EXPECT_EQ(station_label(1), "S1 ");
  EXPECT_EQ(station_label(7), "S7 ");
  EXPECT_EQ(station_label(10), "S10");
  EXPECT_EQ(station_label(60), "S60");
}

TEST(StationTexts, StationsReadAfterTheUnusedFirstValue) {
  // The first record's value is skipped; a station may run over two
  // records; a station cut short by the end of the file ends the list.
  TextSource src(crlf({"12.5 99", "3 4", "1.5,", "2.25", "7"}), "TOCKE.AUX");
  skip_station_header(src);
  std::vector<Station> got;
  Station s;
  while (read_station(src, s)) got.push_back(s);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].X, 3.0f);
  EXPECT_EQ(got[0].Y, 4.0f);
  EXPECT_EQ(got[1].X, 1.5f);
  EXPECT_EQ(got[1].Y, 2.25f);
}

TEST(LegendTexts, UnitLine) {
  EXPECT_EQ(unit_label(false, "mg/m3       "), "   ppb (mg/l)");
  EXPECT_EQ(unit_label(true, "mg/m3       "), "       mg/m  ");
  EXPECT_EQ(unit_label(true, "            "), std::string(13, ' '));
}

TEST(LegendTexts, EntryAndCodeMark) {
  EXPECT_EQ(entry_label(3, 12.34f), " 3      .12E+02 ");
  EXPECT_EQ(entry_label(0, -0.5f), " 0     -.50E+00 ");
  EXPECT_EQ(entry_label(9, 0.0f), " 9      .00E+00 ");
  EXPECT_EQ(entry_label(9, 0.0f).size(), 16u);
  EXPECT_EQ(code_mark(4), " 4  ");
}

TEST(LegendTexts, EntryTakesItsValueFromTheSameLineOfPointAux) {
  // A value without a point takes its last four digits as decimals.
  TextSource dopun2(crlf({"2 3.5 4.5", "5,1,1"}), "DOPUN2.AUX");
  TextSource point(crlf({"   .1500E+01", "       12345", "  9.0"}),
                   "POINT.AUX");
  LegendEntry e;
  ASSERT_TRUE(read_legend_entry(dopun2, point, e));
  const LegendEntry a = e;
  ASSERT_TRUE(read_legend_entry(dopun2, point, e));
  const LegendEntry b = e;
  EXPECT_FALSE(read_legend_entry(dopun2, point, e));
  EXPECT_EQ(a.K, 2);
  EXPECT_EQ(a.XP, 3.5f);
  EXPECT_EQ(a.YP, 4.5f);
  EXPECT_EQ(a.V, 1.5f);
  EXPECT_EQ(b.K, 5);
  EXPECT_EQ(b.V, 1.2345f);
}

TEST(FigureTexts, InitialCompletionText) {
  const std::string c = initial_completion();
  EXPECT_EQ(c.size(), 45u);
  EXPECT_EQ(c.substr(13, 20), " concentration field");
}

}  // namespace
