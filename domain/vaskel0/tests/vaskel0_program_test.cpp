// VASKEL0 run end to end: the real binary in a fresh working directory with
// an IZVOR.AUX, the answers on standard input, TEMEL1.AUX, the console text
// and the exit status compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_test.hpp"

namespace {

using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::WorkDir;

// 5 x 4 knots, all in the region: NB1 = 3, NB2 = 6, NC = 3, XL = 0.75,
// RB = 0.5. XMAX - XMIN = 3.5 over four steps gives DX = 0.875, so the
// length shown is 2.625 km, a tie at the second decimal. The integer list
// runs over three lines.
const std::string GRID_5X4 = crlf({"5 4 0 10.0 13.5 -2.0",
                                   "3",
                                   "17 18",
                                   "19",
                                   "2222",
                                   "2112",
                                   "2112",
                                   "2112",
                                   "2332"});

// The same knots with DX = 0.5 (for the typed length of 10 km).
const std::string GRID_5X4_HALF = crlf({"5 4 0", "0.0 2.0 0.0", "0",
                                        "1111", "1111", "1111", "1111",
                                        "1111"});

// The Part's own record for T1 = 0.25, T2 = 0.5, XL = 0.75.
const std::string TEMEL_5X4 =
    crlf({"      .2500E+00      .5000E+00      .7500E+00   0"});

// The screen up to the cursor waiting after the question.
std::string question(const std::string& length) {
  return "\r\n"
         "\r\nTo proceed, the characteristic length of" + length + " km"
         "\r\nof the chosen region will be used."
         "\r\n"
         "\r\n"
         "\r\nEnter Y/N if you agree/disagree: ";
}

const std::string LENGTH_PROMPT =
    "\r\nEnter the characteristic length of the chosen region (km) :";

TEST(Vaskel0Run, AgreeKeepsTheEstimate) {
  WorkDir dir;
  dir.put("IZVOR.AUX", GRID_5X4);
  auto r = run_program("VASKEL0", dir, "y\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, question("    2.63") + "\r\n\r\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("TEMEL1.AUX"), TEMEL_5X4);
  EXPECT_EQ(dir.get("IZVOR.AUX"), GRID_5X4);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"IZVOR.AUX", "TEMEL1.AUX"}));
}

TEST(Vaskel0Run, DisagreeTakesTheTypedLengthAfterAnEmptyLine) {
  WorkDir dir;
  dir.put("IZVOR.AUX", GRID_5X4_HALF);
  auto r = run_program("VASKEL0", dir, "n\n\n10.0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, question("    1.50") + "\r\n" + LENGTH_PROMPT + "\r\n\r\n");
  // XL = 10 * 0.25 / 0.5 = 5, RB = 1: T1 = T2 = 2.5.
  EXPECT_EQ(dir.get("TEMEL1.AUX"),
            crlf({"      .2500E+01      .2500E+01      .5000E+01   0"}));
}

TEST(Vaskel0Run, OnlyYOrYAgrees) {
  struct C { const char* input; bool agrees; };
  for (C c : {C{"y\n", true}, C{"Y\n", true}, C{"yes\n", true},
              C{"Yn\n", true}, C{"n\n10\n", false}, C{"\n10\n", false},
              C{"x\n10\n", false}, C{" Y\n10\n", false},
              C{"N\n 10 \n", false}}) {
    WorkDir dir;
    dir.put("IZVOR.AUX", GRID_5X4_HALF);
    auto r = run_program("VASKEL0", dir, c.input);
    EXPECT_EQ(r.status, 0) << c.input << r.err;
    EXPECT_EQ(dir.get("TEMEL1.AUX"),
              c.agrees ? TEMEL_5X4
                       : crlf({"      .2500E+01      .2500E+01      .5000E+01   0"}))
        << c.input;
  }
}

// The length in km as the question shows it, and the parameters written
// after agreeing, on grids whose numberings are counted by hand.
TEST(Vaskel0Run, LengthShownAndParametersWritten) {
  struct C {
    const char* name;
    std::string izvor;
    const char* shown;
    const char* temel;
  };
  const std::vector<C> cases = {
      // 3 x 3: NB1 = 0, NB2 = 4, NC = 1, RB = 0; DX = 0.125 makes the
      // length 0.125 km, a tie that rounds away from zero.
      {"tie below one km",
       crlf({"3 3 0 0.0 0.25 0.0", "0", "111", "111", "111"}), "     .13",
       "      .0000E+00      .2500E+00      .2500E+00   0"},
      // Two blocks touching at a corner: NB1 = 1, NB2 = 3, NC = 1,
      // RB = 1/3: T1 = 0.0625, T2 = 0.1875.
      {"corner",
       crlf({"4 4 0 5.0 8.0 0.0", "2 9 9", "1100", "1100", "0011", "0011"}),
       "    1.00", "      .6250E-01      .1875E+00      .2500E+00   0"},
      // Zero-coded knots on a short line, codes beyond 1 and a blank read
      // as no knot: rows 1 0 0 / 0 2 0 / 0 0 3 are a diagonal (NB1 = 0,
      // NB2 = 1), NC = (0 + 1 - 2)/2 = 0 in truncating division.
      {"diagonal", crlf({"3 3 0 0.0 4.0 0.0", "1 1", "1", " 2", "003"}),
       "     .00", "      .0000E+00      .0000E+00      .0000E+00   0"},
      // XMAX = XMIN: no extent, so no length in km, but the estimate in
      // grid steps stands.
      {"grid without extent",
       crlf({"3 3 0 2.0 2.0 0.0", "0", "111", "111", "111"}), "     .00",
       "      .0000E+00      .2500E+00      .2500E+00   0"},
  };
  for (const C& c : cases) {
    WorkDir dir;
    dir.put("IZVOR.AUX", c.izvor);
    auto r = run_program("VASKEL0", dir, "y\n");
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, question(c.shown) + "\r\n\r\n") << c.name;
    EXPECT_EQ(dir.get("TEMEL1.AUX"), crlf({c.temel})) << c.name;
  }
}

// IZVOR.AUX missing or its header unreadable: no word, no file, status 0.
TEST(Vaskel0Run, NoGridOrNoHeaderEndsSilently) {
  struct C { const char* name; const char* izvor; };
  for (C c : {C{"missing", nullptr},
              C{"empty file", ""},
              C{"malformed header", "5 4 0 0.0 x.0 0.0\r\n0\r\n1111\r\n"},
              C{"real for an integer", "5.0 4 0 0.0 2.0 0.0\r\n0\r\n"},
              C{"header cut short", "5 4 0\r\n0.0 2.0\r\n"}}) {
    WorkDir dir;
    if (c.izvor) dir.put("IZVOR.AUX", c.izvor);
    auto r = run_program("VASKEL0", dir, "y\n");
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_FALSE(dir.has("TEMEL1.AUX")) << c.name;
  }
}

TEST(Vaskel0Run, ExistingTemelIsFatalAndStaysUntouched) {
  WorkDir dir;
  dir.put("IZVOR.AUX", GRID_5X4);
  const std::string old = crlf({"   OLD CONTENTS", "second line"});
  dir.put("TEMEL1.AUX", old);
  auto r = run_program("VASKEL0", dir, "y\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("TEMEL1.AUX"), std::string::npos) << r.err;
  EXPECT_EQ(dir.get("TEMEL1.AUX"), old);
}

// Fatal errors after a readable header: status 1, a report naming the file
// and nothing written to TEMEL1.AUX.
TEST(Vaskel0Run, FatalErrorsLeaveNoTemel) {
  struct C {
    const char* name;
    std::string izvor;
    const char* input;
    const char* names;  // the file the report names
  };
  const std::vector<C> cases = {
      {"letter in the mosaic",
       crlf({"3 3 0 0.0 2.0 0.0", "0", "111", "1a1", "111"}), "y\n",
       "IZVOR.AUX"},
      {"asterisk in the mosaic",
       crlf({"3 3 0 0.0 2.0 0.0", "0", "111", "1*1", "111"}), "y\n",
       "IZVOR.AUX"},
      {"mosaic cut short", crlf({"3 3 0 0.0 2.0 0.0", "0", "111", "111"}),
       "y\n", "IZVOR.AUX"},
      {"integer list cut short", crlf({"3 3 0 0.0 2.0 0.0", "4 1 2"}), "y\n",
       "IZVOR.AUX"},
      {"integer list malformed",
       crlf({"3 3 0 0.0 2.0 0.0", "2 1 x", "111", "111", "111"}), "y\n",
       "IZVOR.AUX"},
      // No two knots are neighbours: the second bandwidth is 0 and the
      // ratio of the bandwidths has no value.
      {"bandwidth 0", crlf({"3 3 0 0.0 2.0 0.0", "0", "101", "000", "101"}),
       "y\n", "IZVOR.AUX"},
      {"no knot at all", crlf({"2 2 0 0.0 2.0 0.0", "0", "00", "00"}),
       "n\n5\n", "IZVOR.AUX"},
      // One row: no grid step.
      {"one row", crlf({"1 4 0 0.0 2.0 0.0", "0", "1111"}), "y\n",
       "IZVOR.AUX"},
      {"more than 5000 knots",
       crlf({"60 100 0 0.0 59.0 0.0", "0"}), "y\n", "IZVOR.AUX"},
      {"no columns", crlf({"3 0 0 0.0 2.0 0.0", "0"}), "y\n", "IZVOR.AUX"},
      // A typed length cannot be counted in grid steps of 0 km, nor in
      // steps so small that the count leaves the 32-bit reals.
      {"typed length, grid without extent",
       crlf({"3 3 0 2.0 2.0 0.0", "0", "111", "111", "111"}), "n\n10\n",
       "IZVOR.AUX"},
      {"typed length of no length, grid without extent",
       crlf({"3 3 0 2.0 2.0 0.0", "0", "111", "111", "111"}), "n\n0\n",
       "IZVOR.AUX"},
      {"typed length beyond the grid step",
       crlf({"3 3 0 0.0 1E-30 0.0", "0", "111", "111", "111"}), "n\n1E30\n",
       "IZVOR.AUX"},
      {"typed length not a number", GRID_5X4, "n\nten\n", "keyboard"},
      {"no answer typed", GRID_5X4, "", "keyboard"},
      {"no length typed", GRID_5X4, "n\n\n", "keyboard"},
  };
  for (const C& c : cases) {
    WorkDir dir;
    dir.put("IZVOR.AUX", c.izvor);
    auto r = run_program("VASKEL0", dir, c.input);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << c.name << ": " << r.err;
    EXPECT_FALSE(dir.has("TEMEL1.AUX")) << c.name;
    EXPECT_EQ(dir.get("IZVOR.AUX"), c.izvor) << c.name;
  }
}

// The checks that stop a grid without a usable length come before the
// question: the user is asked nothing.
TEST(Vaskel0Run, UnusableGridAsksNothing) {
  for (const std::string& izvor :
       {crlf({"3 3 0 0.0 2.0 0.0", "0", "101", "000", "101"}),
        crlf({"1 4 0 0.0 2.0 0.0", "0", "1111"})}) {
    WorkDir dir;
    dir.put("IZVOR.AUX", izvor);
    auto r = run_program("VASKEL0", dir, "y\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "") << izvor;
  }
}

}  // namespace
