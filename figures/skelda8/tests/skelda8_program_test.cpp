// SKELDA8 end to end: the real binary in a fresh working directory with
// IZVOR.AUX and some of DRAGA0.AUX to DRAGA3.AUX; CRTEZ.AUX, OPASKA.AUX, the
// progress line on the console and the exit status compared byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program_test.hpp"
#include "records.hpp"

namespace {

using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::WorkDir;

// A bay of 3 x 4 knots; codes 2, 3 and 4 are wet like 1:
//   0 1 1 0
//   1 1 1 1
//   0 1 1 0
const std::string BAY_IZVOR = crlf({"3 4 0 0.0 2.0 0.0", "2 7 7", "0220",
                                    "3114", "0220"});

// Wet speeds 5, 1 / 2, 2, 2, 1 / 3, 0: mean 2, scale 0.25. The dry knots
// hold 9s that must not count.
const std::string BAY_FIELD = crlf({"    9.00    3.00    0.00    9.00",
                                    "    9.00    4.00    1.00    9.00",
                                    "    2.00    0.00   -2.00    1.00",
                                    "    0.00    2.00    0.00    0.00",
                                    "    9.00    0.00    0.00    9.00",
                                    "    9.00   -3.00    0.00    9.00"});

// The two header records of a 3 x 4 grid: window 0..5 by 0..6.
const std::vector<std::string> BAY_HEADER = {
    "PATTERN CURRENT FIELDS   ",
    "    .00    .00   5.00   6.00   .1000E+01   .1000E+01"};

// BAY_FIELD as panel 1: XOFF = 1.0, YOFF = 3*0.5 + 2.0 = 3.5.
const std::vector<std::string> BAY_PANEL1 = {
    // vectors (X0, Y0) -> (X0 + vx/4, Y0 + vy/4), wet knots in row order
    "   1.00   4.00   1.75   5.00 1",  // (1,2)
    "   1.00   4.50   1.00   4.75 1",  // (1,3)
    "   1.50   3.50   2.00   3.50 1",  // (2,1)
    "   1.50   4.00   1.50   4.50 1",  // (2,2)
    "   1.50   4.50   1.00   4.50 1",  // (2,3)
    "   1.50   5.00   1.75   5.00 1",  // (2,4)
    "   2.00   4.00   2.00   3.25 1",  // (3,2)
    "   2.00   4.50   2.00   4.50 1",  // (3,3) speed 0
    // frame
    "   1.00   3.50   2.00   3.50 0",
    "   2.00   3.50   2.00   5.00 0",
    "   2.00   5.00   1.00   5.00 0",
    "   1.00   5.00   1.00   3.50 0",
    // wet edges of the mixed cells (1,1), (1,3), (2,1), (2,3)
    "   1.50   3.50   1.50   4.00 0",  // (2,1)-(2,2)
    "   1.00   4.00   1.50   4.00 0",  // (1,2)-(2,2)
    "   1.50   4.50   1.50   5.00 0",  // (2,3)-(2,4)
    "   1.00   4.50   1.50   4.50 0",  // (1,3)-(2,3)
    "   1.50   3.50   1.50   4.00 0",  // (2,1)-(2,2) again
    "   1.50   4.00   2.00   4.00 0",  // (2,2)-(3,2)
    "   1.50   4.50   1.50   5.00 0",  // (2,3)-(2,4) again
    "   1.50   4.50   2.00   4.50 0",  // (2,3)-(3,3)
};

// Segment records moved by (dx, dy): the same segments in another panel.
std::vector<std::string> shifted(const std::vector<std::string>& records,
                                 float dx, float dy) {
  std::vector<std::string> out;
  for (const auto& r : records) {
    float x0, y0, x1, y1;
    int code;
    EXPECT_EQ(std::sscanf(r.c_str(), "%7f%7f%7f%7f%2d", &x0, &y0, &x1, &y1,
                          &code),
              5)
        << r;
    out.push_back(suite::format_record(
        "(4F7.2,I2)", {x0 + dx, y0 + dy, x1 + dx, y1 + dy, std::int32_t{code}}));
  }
  return out;
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// What n calls of the progress line show, and the line end owed at the end.
std::string progress(int n) {
  std::string out;
  for (int k = 0; k < n; ++k) {
    std::string line = "progressing";
    if (k % 6 > 0) line += " " + std::string(static_cast<std::size_t>(k % 6), '.');
    line.resize(34, ' ');
    out += "\r" + line;
  }
  return n > 0 ? out + "\r\n" : out;
}

std::string opaska(int y1, int y2) {
  char a[40], b[40];
  std::snprintf(a, sizeof a, "   2%4d  There is no currnet ", y1);
  std::snprintf(b, sizeof b, "   2%4d  from  fixed  fluxes ", y2);
  return crlf({a, b});
}

TEST(Skelda8Run, OnePanelFromFixedFluxes) {
  WorkDir dir;
  dir.put("IZVOR.AUX", BAY_IZVOR);
  dir.put("DRAGA0.AUX", BAY_FIELD);
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.get("CRTEZ.AUX"), crlf(join({BAY_HEADER, BAY_PANEL1})));
  // Three rows read, three rows of vectors.
  EXPECT_EQ(r.out, progress(6));
  EXPECT_EQ(dir.names(),
            (std::vector<std::string>{"CRTEZ.AUX", "DRAGA0.AUX", "IZVOR.AUX"}));
  EXPECT_EQ(dir.get("IZVOR.AUX"), BAY_IZVOR);
  EXPECT_EQ(dir.get("DRAGA0.AUX"), BAY_FIELD);
}

// The same field in all four files: four copies of the panel, moved by the
// differences of their offsets (panel 2 XOFF = 2*0.5 + 2.0 = 3.0, panels 3
// and 4 YOFF = 1.0), and one progress count across them all.
TEST(Skelda8Run, FourPanelsOfOneField) {
  WorkDir dir;
  dir.put("IZVOR.AUX", BAY_IZVOR);
  for (const char* f : {"DRAGA0.AUX", "DRAGA1.AUX", "DRAGA2.AUX", "DRAGA3.AUX"})
    dir.put(f, BAY_FIELD);
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("CRTEZ.AUX"),
            crlf(join({BAY_HEADER, BAY_PANEL1, shifted(BAY_PANEL1, 2.0f, 0.0f),
                       shifted(BAY_PANEL1, 0.0f, -2.5f),
                       shifted(BAY_PANEL1, 2.0f, -2.5f)})));
  EXPECT_EQ(r.out, progress(24));
  EXPECT_FALSE(dir.has("OPASKA.AUX"));
}

// Without DRAGA0.AUX panel 1 stays empty and OPASKA.AUX holds its text; the
// files that exist take the next panels in the order of their numbers.
TEST(Skelda8Run, MissingFixedFluxFieldLeavesPanelOneEmpty) {
  WorkDir dir;
  dir.put("IZVOR.AUX", BAY_IZVOR);
  dir.put("DRAGA1.AUX", BAY_FIELD);
  // A uniform field: every vector is 0.5 long whatever its speed.
  const std::string uniform = crlf({"     .00     .00     .00     .00",
                                    "    7.50    7.50    7.50    7.50"});
  dir.put("DRAGA3.AUX", uniform + uniform + uniform);
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> panel3_vectors = {
      "   1.00   1.50   1.00   2.00 1", "   1.00   2.00   1.00   2.50 1",
      "   1.50   1.00   1.50   1.50 1", "   1.50   1.50   1.50   2.00 1",
      "   1.50   2.00   1.50   2.50 1", "   1.50   2.50   1.50   3.00 1",
      "   2.00   1.50   2.00   2.00 1", "   2.00   2.00   2.00   2.50 1"};
  const std::vector<std::string> panel1_lines(BAY_PANEL1.begin() + 8,
                                              BAY_PANEL1.end());
  EXPECT_EQ(dir.get("CRTEZ.AUX"),
            crlf(join({BAY_HEADER, shifted(BAY_PANEL1, 2.0f, 0.0f),
                       panel3_vectors, shifted(panel1_lines, 0.0f, -2.5f)})));
  // NCOLS = 4: Q = 3, D = 0.2, so both texts stand at y = 3.
  EXPECT_EQ(dir.get("OPASKA.AUX"), opaska(3, 3));
  EXPECT_EQ(r.out, progress(12));
}

TEST(Skelda8Run, OnlyTheLastFieldIsDrawnAsPanelTwo) {
  WorkDir dir;
  dir.put("IZVOR.AUX", BAY_IZVOR);
  dir.put("DRAGA3.AUX", BAY_FIELD);
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("CRTEZ.AUX"),
            crlf(join({BAY_HEADER, shifted(BAY_PANEL1, 2.0f, 0.0f)})));
  EXPECT_EQ(dir.get("OPASKA.AUX"), opaska(3, 3));
  EXPECT_EQ(r.out, progress(6));
}

// No field file at all: the two header records and the two text records,
// no console output. Q = 3*NCOLS/4 in integers, D = NCOLS/20.0, the
// positions INT(Q + 3*D) and INT(Q + D).
TEST(Skelda8Run, NoFieldFileAtAll) {
  struct C {
    int nrows, ncols;
    const char* window;
    int y1, y2;
  };
  for (C c : {C{3, 4, "    .00    .00   5.00   6.00", 3, 3},
              C{2, 40, "    .00    .00   4.00  42.00", 36, 32},
              C{2, 7, "    .00    .00   4.00   9.00", 6, 5},
              C{2, 100, "    .00    .00   4.00 102.00", 90, 80},
              C{5, 1, "    .00    .00   7.00   3.00", 0, 0}}) {
    WorkDir dir;
    std::vector<std::string> izvor = {
        std::to_string(c.nrows) + " " + std::to_string(c.ncols) +
            " 0 0.0 1.0 0.0",
        "0"};
    // Rows of more than 80 knots continue on a second line.
    for (int i = 0; i < c.nrows; ++i) {
      std::string row(static_cast<std::size_t>(c.ncols), '1');
      if (c.ncols > 80) {
        izvor.push_back(row.substr(0, 80));
        izvor.push_back(row.substr(80));
      } else {
        izvor.push_back(row);
      }
    }
    dir.put("IZVOR.AUX", crlf(izvor));
    auto r = run_program("SKELDA8", dir, "");
    EXPECT_EQ(r.status, 0) << c.ncols << r.err;
    EXPECT_EQ(dir.get("CRTEZ.AUX"),
              crlf({"PATTERN CURRENT FIELDS   ",
                    std::string(c.window) + "   .1000E+01   .1000E+01"}))
        << c.ncols;
    EXPECT_EQ(dir.get("OPASKA.AUX"), opaska(c.y1, c.y2)) << c.ncols;
    EXPECT_EQ(r.out, "") << c.ncols;
  }
}

// NROWS = 11, NCOLS = 21 without wet knots: window 13 by 23, every panel its
// frame alone (panel 1 x 1..6, y 12..22; panel 4 x 7..12, y 1..11). The
// field rows of 21 knots take three lines for vx and three for vy.
TEST(Skelda8Run, FramesOfAGridWithoutWater) {
  WorkDir dir;
  std::vector<std::string> izvor = {"11 21 0 0.0 10.0 0.0", "0"};
  for (int i = 0; i < 11; ++i) izvor.push_back(std::string(21, '0'));
  dir.put("IZVOR.AUX", crlf(izvor));
  std::vector<std::string> field;
  const std::string ten = [] {
    std::string s;
    for (int k = 0; k < 10; ++k) s += "    1.00";
    return s;
  }();
  for (int i = 0; i < 11 * 2; ++i) {
    field.push_back(ten);
    field.push_back(ten);
    field.push_back("    1.00");
  }
  for (const char* f : {"DRAGA0.AUX", "DRAGA1.AUX", "DRAGA2.AUX", "DRAGA3.AUX"})
    dir.put(f, crlf(field));
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.get("CRTEZ.AUX"),
            crlf({"PATTERN CURRENT FIELDS   ",
                  "    .00    .00  13.00  23.00   .1000E+01   .1000E+01",
                  "   1.00  12.00   6.00  12.00 0",
                  "   6.00  12.00   6.00  22.00 0",
                  "   6.00  22.00   1.00  22.00 0",
                  "   1.00  22.00   1.00  12.00 0",
                  "   7.00  12.00  12.00  12.00 0",
                  "  12.00  12.00  12.00  22.00 0",
                  "  12.00  22.00   7.00  22.00 0",
                  "   7.00  22.00   7.00  12.00 0",
                  "   1.00   1.00   6.00   1.00 0",
                  "   6.00   1.00   6.00  11.00 0",
                  "   6.00  11.00   1.00  11.00 0",
                  "   1.00  11.00   1.00   1.00 0",
                  "   7.00   1.00  12.00   1.00 0",
                  "  12.00   1.00  12.00  11.00 0",
                  "  12.00  11.00   7.00  11.00 0",
                  "   7.00  11.00   7.00   1.00 0"}));
  EXPECT_EQ(r.out, progress(88));
}

// A row of 12 knots: each field row takes two lines per component, values
// 11 and 12 on the second; the lines after the last row are ignored. All
// knots wet and no mixed cell: vectors and frame only. A vector end below
// one shows no zero before the point.
TEST(Skelda8Run, RowsOverTwoLinesAndTrailingLinesIgnored) {
  WorkDir dir;
  dir.put("IZVOR.AUX", crlf({"2 12 0 0.0 1.0 0.0", "0", "111111111111",
                             "111111111111"}));
  const std::string vx = crlf({std::string(10 * 8, ' ').replace(0, 80,
                                   "    2.00    2.00    2.00    2.00    2.00"
                                   "    2.00    2.00    2.00    2.00    2.00"),
                               "   -2.00    -200"});
  const std::string vy = crlf({"", ""});
  dir.put("DRAGA0.AUX", vx + vy + vx + vy + crlf({"not part of the field"}));
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> expected = {
      "PATTERN CURRENT FIELDS   ",
      "    .00    .00   4.00  14.00   .1000E+01   .1000E+01"};
  // XOFF = 1.0, YOFF = 11*0.5 + 2.0 = 7.5; speed 2 everywhere, scale 0.25.
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 12; ++j) {
      const float x0 = 1.0f + 0.5f * static_cast<float>(i - 1);
      const float y0 = 7.5f + 0.5f * static_cast<float>(j - 1);
      expected.push_back(suite::format_record(
          "(4F7.2,I2)",
          {x0, y0, x0 + (j <= 10 ? 0.5f : -0.5f), y0, std::int32_t{1}}));
    }
  EXPECT_EQ(expected[12], "   1.00  12.50    .50  12.50 1");
  for (const char* f : {"   1.00   7.50   1.50   7.50 0",
                        "   1.50   7.50   1.50  13.00 0",
                        "   1.50  13.00   1.00  13.00 0",
                        "   1.00  13.00   1.00   7.50 0"})
    expected.push_back(f);
  EXPECT_EQ(dir.get("CRTEZ.AUX"), crlf(expected));
}

// Mean speed below 1.0E-4: the scale is the mean itself and every vector
// ends where it starts.
TEST(Skelda8Run, TinyFieldShrinksEveryVectorToAPoint) {
  WorkDir dir;
  dir.put("IZVOR.AUX", BAY_IZVOR);
  const std::string row = crlf({" 5.0E-05 5.0E-05 5.0E-05 5.0E-05",
                                "-5.0E-05-5.0E-05-5.0E-05-5.0E-05"});
  dir.put("DRAGA0.AUX", row + row + row);
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> vectors;
  for (int k = 0; k < 8; ++k) {
    const std::string& v = BAY_PANEL1[static_cast<std::size_t>(k)];
    vectors.push_back(v.substr(0, 14) + v.substr(0, 14) + " 1");
  }
  EXPECT_EQ(dir.get("CRTEZ.AUX"),
            crlf(join({BAY_HEADER, vectors,
                       std::vector<std::string>(BAY_PANEL1.begin() + 8,
                                                BAY_PANEL1.end())})));
}

// The largest grid, 50 x 100 = 5000 knots, all wet, with one strong current
// at knot (1,1): mean 1000/5000, scale 2.5, so its vector ends at x = -2499,
// beyond F7.2: seven asterisks. No mixed cell, no edge. Panel 1: XOFF = 1.0,
// YOFF = 99*0.5 + 2.0 = 51.5.
TEST(Skelda8Run, LargestGridAndAVectorEndBeyondTheField) {
  WorkDir dir;
  std::vector<std::string> izvor = {"50 100 0 0.0 49.0 0.0", "0"};
  for (int i = 0; i < 50; ++i) {
    izvor.push_back(std::string(80, '1'));
    izvor.push_back(std::string(20, '1'));
  }
  dir.put("IZVOR.AUX", crlf(izvor));
  std::string field;
  for (int i = 1; i <= 50; ++i)
    for (int part = 0; part < 20; ++part)
      field += (i == 1 && part == 0 ? "-1000.00" : "") + std::string("\r\n");
  dir.put("DRAGA0.AUX", field);
  auto r = run_program("SKELDA8", dir, "");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string crtez = dir.get("CRTEZ.AUX");
  const std::string head = crlf({"PATTERN CURRENT FIELDS   ",
                                 "    .00    .00  52.00 102.00   .1000E+01   .1000E+01",
                                 "   1.00  51.50*******  51.50 1",
                                 "   1.00  52.00   1.00  52.00 1"});
  EXPECT_EQ(crtez.substr(0, head.size()), head);
  // 5000 vectors and the four frame sides after the two header records.
  EXPECT_EQ(crtez.size(), head.size() + (5004 - 2) * 32u);
  const std::string tail = crlf({"   1.00  51.50  25.50  51.50 0",
                                 "  25.50  51.50  25.50 101.00 0",
                                 "  25.50 101.00   1.00 101.00 0",
                                 "   1.00 101.00   1.00  51.50 0"});
  EXPECT_EQ(crtez.substr(crtez.size() - tail.size()), tail);
  EXPECT_EQ(r.out, progress(100));
}

// Fatal ends: status 1, a report naming the file on standard error, and
// what the files hold afterwards.
TEST(Skelda8Run, FatalEnds) {
  const std::string header_only = crlf(BAY_HEADER);
  const std::string old = crlf({"an older file"});
  struct C {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    const char* named;          // the file the report names
    const char* crtez;          // CRTEZ.AUX afterwards, nullptr: none
    const char* opaska;         // OPASKA.AUX afterwards, nullptr: none
    int progress_calls;
  };
  const std::string bay_cut = BAY_FIELD.substr(0, BAY_FIELD.size() - 34);
  const std::string bay_bad = BAY_FIELD.substr(0, BAY_FIELD.size() - 10) + "9.x0\r\n";
  const std::string panel1 = crlf(join({BAY_HEADER, BAY_PANEL1}));
  const std::string too_big = crlf({"50 101 0 0.0 49.0 0.0", "0"});
  const std::vector<C> cases = {
      {"no grid file", {{"DRAGA0.AUX", BAY_FIELD}}, "IZVOR.AUX", nullptr, nullptr, 0},
      {"grid header cut short", {{"IZVOR.AUX", crlf({"3 4 0"})}}, "IZVOR.AUX",
       nullptr, nullptr, 0},
      {"integer list cut short", {{"IZVOR.AUX", crlf({"3 4 0 0. 1. 0.", "5 1 2"})}},
       "IZVOR.AUX", nullptr, nullptr, 0},
      {"letter in the mosaic",
       {{"IZVOR.AUX", crlf({"3 4 0 0.0 2.0 0.0", "0", "0110", "1x11", "0110"})}},
       "IZVOR.AUX", nullptr, nullptr, 0},
      {"mosaic cut short", {{"IZVOR.AUX", crlf({"3 4 0 0.0 2.0 0.0", "0", "0110"})}},
       "IZVOR.AUX", nullptr, nullptr, 0},
      {"grid beyond 5000 knots", {{"IZVOR.AUX", too_big}}, "IZVOR.AUX", nullptr,
       nullptr, 0},
      {"drawing already there",
       {{"IZVOR.AUX", BAY_IZVOR}, {"CRTEZ.AUX", old}, {"DRAGA0.AUX", BAY_FIELD}},
       "CRTEZ.AUX", old.c_str(), nullptr, 0},
      {"text file already there",
       {{"IZVOR.AUX", BAY_IZVOR}, {"OPASKA.AUX", old}, {"DRAGA1.AUX", BAY_FIELD}},
       "OPASKA.AUX", header_only.c_str(), old.c_str(), 0},
      {"field file cut short", {{"IZVOR.AUX", BAY_IZVOR}, {"DRAGA0.AUX", bay_cut}},
       "DRAGA0.AUX", header_only.c_str(), nullptr, 3},
      {"malformed number in a later field",
       {{"IZVOR.AUX", BAY_IZVOR}, {"DRAGA0.AUX", BAY_FIELD}, {"DRAGA2.AUX", bay_bad}},
       "DRAGA2.AUX", panel1.c_str(), nullptr, 9},
  };
  for (const C& c : cases) {
    WorkDir dir;
    for (const auto& [n, text] : c.files) dir.put(n, text);
    auto r = run_program("SKELDA8", dir, "");
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, progress(c.progress_calls)) << c.name;
    if (c.crtez) {
      EXPECT_EQ(dir.get("CRTEZ.AUX"), c.crtez) << c.name;
    } else {
      EXPECT_FALSE(dir.has("CRTEZ.AUX")) << c.name;
    }
    if (c.opaska) {
      EXPECT_EQ(dir.get("OPASKA.AUX"), c.opaska) << c.name;
    } else {
      EXPECT_FALSE(dir.has("OPASKA.AUX")) << c.name;
    }
    // The inputs stay as they were.
    for (const auto& [n, text] : c.files)
      if (n != "CRTEZ.AUX" && n != "OPASKA.AUX") {
        EXPECT_EQ(dir.get(n), text) << c.name;
      }
  }
}

}  // namespace
