// Drawings, then measured data: SKELDA8 leaves CRTEZ.AUX, and KVARNIS,
// finding it, offers to abort before it prepares the data. Stopping deletes
// SLOJ.AUX and nothing else; going on prepares the data beside the drawing.
#include <gtest/gtest.h>

#include <string>

#include "chain.hpp"
#include "program_test.hpp"

namespace suite::testing::chain {
namespace {

// A basin of 8 x 12 knots with two current fields, DRAGA0.AUX and
// DRAGA1.AUX, and three measured data, the third outside the grid.
const Rows DRAWINGS = {"IZVOR.AUX", "DRAGA0.AUX", "DRAGA1.AUX", "INDCOL.DAT",
                       "MEASUR.AUX", "SLOJ.AUX"};

const std::string QUESTION = "Do you wish to proceede the processing? (Y/N): ";

// Without a global field the data are copied in (2F10.2,E15.6).
const std::string PRODAT = crlf({"      3.00      4.00    .510000E+01",
                                 "      2.50      2.50    .340000E+01",
                                 "      9.50      4.00    .600000E+01"});

TEST(DrawingsChain, KvarnisOffersToAbortOnceSkelda8HasDrawn) {
  const struct {
    const char* typed;
    bool stops;
  } cases[] = {{"n\n", true}, {"N\n", true}, {"y\n", false}, {"\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed ") + c.typed);
    WorkDir dir;
    lay_out(dir, "drawings", DRAWINGS);

    RunResult r = step("SKELDA8", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(dir.has("CRTEZ.AUX"));
    // The title and the window, NROWS+2 by NCOLS+2, then the segments of
    // the two panels.
    const Rows crtez = lines_of(dir.get("CRTEZ.AUX"));
    ASSERT_GT(crtez.size(), 2u);
    EXPECT_EQ(crtez[0], "PATTERN CURRENT FIELDS   ");
    EXPECT_EQ(crtez[1], "    .00    .00  10.00  14.00   .1000E+01   .1000E+01");
    const Files drawn = files_of(dir);

    r = step("KVARNIS", dir, c.typed);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(QUESTION), std::string::npos) << r.out;
    if (c.stops) {
      EXPECT_EQ(files_of(dir), changed(drawn, {}, {"SLOJ.AUX"}));
    } else {
      EXPECT_EQ(files_of(dir), changed(drawn, {{"PRODAT.AUX", PRODAT}}));
    }
  }
}

}  // namespace
}  // namespace suite::testing::chain
