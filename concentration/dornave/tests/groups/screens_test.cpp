// DORNAVE's four message screens on the virtual screen: rows, columns,
// colours, the blinking title and the user-file title line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dornave_fixture.hpp"
#include "screens.hpp"
#include "virtual_screen.hpp"

namespace {

using namespace dornave_test;
using suite::testing::crlf;
using suite::testing::run_program;
using suite::testing::VirtualScreen;
using suite::testing::WorkDir;

std::string pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

// The 69 columns 7..75 of a row as they show, in UTF-8.
const std::string BLANK(69, ' ');
const std::string TOP = "  ╔" + repeat("═", 62) + "╗   ";
const std::string BOTTOM = "  ╚" + repeat("═", 62) + "╝   ";
const std::string PAUSE = pad("  Press Enter to continue:", 69);
std::string side(const std::string& text = "") {
  return "  ║   " + pad(text, 57) + "  ║   ";
}
const std::string ATTENTION = std::string(23, ' ') + "ATTENTION !";

using Rows = std::map<int, std::string>;

// Every row of the screen: the box rows at column 7, all else blank.
void expect_screen(const VirtualScreen& vs, const Rows& rows) {
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    auto it = rows.find(row);
    if (it == rows.end()) {
      EXPECT_EQ(vs.text(row), std::string(80, ' '));
    } else {
      EXPECT_EQ(vs.text(row, 1, 6), std::string(6, ' '));
      EXPECT_EQ(vs.text(row, 7, 69), it->second);
      EXPECT_EQ(vs.text(row, 76, 5), std::string(5, ' '));
    }
  }
}

// Yellow on blue everywhere in the box; blinking only on the title line
// (row 6, columns 13 to 69) when there is one.
void expect_colours(const VirtualScreen& vs, int first_row, int last_row,
                    bool title) {
  for (int row = first_row; row <= last_row; ++row)
    for (int col = 7; col <= 75; ++col) {
      const auto& cell = vs.cell(row, col);
      const bool blinking = title && row == 6 && col >= 13 && col <= 69;
      ASSERT_EQ(cell.bg, 1) << row << "," << col;
      ASSERT_EQ(cell.fg, 14) << row << "," << col;
      ASSERT_EQ(cell.blink, blinking) << row << "," << col;
    }
}

// Runs DORNAVE with the typed lines given and no more: the keyboard runs
// dry at the next pause, and the screen stands as drawn there (the end of
// the program only gives the terminal its attributes and cursor back).
// The sampling-procedure screen does not hide the cursor again: hides_cursor
// false leaves it unchecked.
VirtualScreen screen_at_pause(const WorkDir& dir, std::string_view typed,
                              bool hides_cursor = true) {
  auto r = run_program("DORNAVE", dir, typed);
  EXPECT_EQ(r.status, 1) << "the program did not wait for a typed line";
  VirtualScreen vs;
  // The cursor is hidden while the screen is drawn.
  const auto pause = r.out.rfind("  Press Enter to continue:");
  EXPECT_NE(pause, std::string::npos);
  vs.feed(std::string_view(r.out).substr(0, pause));
  if (hides_cursor) {
    EXPECT_FALSE(vs.cursor_visible());
  }
  vs.feed(std::string_view(r.out).substr(pause));
  return vs;
}

void put_first_run(const WorkDir& dir, std::string_view domain_record) {
  dir.put("BOUNCON.AUX", "");
  dir.put("DOMAIN.AUX", std::string(domain_record) + "\r\n");
  dir.put("INDCOL.DAT", crlf({"1 14"}));
  dir.put("ZATON.AUX", crlf({"   1   3  .5000E+00", "042"}));
}

TEST(DornaveScreens, DroppedPointsScreen) {
  WorkDir dir;
  put_second_run_inputs(dir);
  dir.put("ZATON.AUX",
          zaton_with_list1({"   3   3  .1000E+01   1  .0000E+00  .0000E+00"}));
  const VirtualScreen vs = screen_at_pause(dir, "");
  expect_screen(
      vs, {{3, BLANK},
           {4, TOP},
           {5, side()},
           {6, side(ATTENTION)},
           {7, side()},
           {8, side("  Previously  defined  concentrations at some Bi-points")},
           {9, side("  are ignored and redefined from tha data on continuous")},
           {10, side("        concentration along the coastal boundary.")},
           {11, side()},
           {12, BOTTOM},
           {13, BLANK},
           {14, PAUSE},
           {15, BLANK}});
  expect_colours(vs, 3, 15, true);
}

TEST(DornaveScreens, NineGroupsScreen) {
  WorkDir dir;
  put_second_run_inputs(dir);
  std::vector<std::string> list1;
  for (int g = 1; g <= 9; ++g)
    list1.push_back("   5   2  .1000E+01" + suite::format_integer(g, 4) +
                    "  .0000E+00  .0000E+00");
  dir.put("ZATON.AUX", zaton_with_list1(list1));
  const VirtualScreen vs = screen_at_pause(dir, "");
  expect_screen(
      vs, {{3, BLANK},
           {4, TOP},
           {5, side()},
           {6, side(ATTENTION)},
           {7, side()},
           {8, side(" There exist already  9 various groups of the Bi-points")},
           {9, side(" Therefore, the countinuous concentration field along a")},
           {10, side(" part of the coastal boundary cannot be defined. You are")},
           {11, side(" adviced to merge two groups of the Bi-points together,")},
           {12, side("           and restart KALTRO with RETRYING.")},
           {13, side()},
           {14, BOTTOM},
           {15, BLANK},
           {16, PAUSE},
           {17, BLANK}});
  expect_colours(vs, 3, 17, true);
}

TEST(DornaveScreens, UserFileScreen) {
  WorkDir dir;
  put_first_run(dir, "ABC");
  const VirtualScreen vs = screen_at_pause(dir, "");
  expect_screen(
      vs,
      {{3, BLANK},
       {4, TOP},
       {5, side()},
       {6, side(std::string(9, ' ') + "The users file ABC")},
       {7, side()},
       {8, side("contains an information that \"Continuous concentration\"")},
       {9, side("must be defined along a part of the coastal boundary.")},
       {10, side("In order to do this you have to perform the following")},
       {11, side("                   procedure:")},
       {12, side()},
       {13, BOTTOM},
       {14, BLANK},
       {15, PAUSE},
       {16, BLANK}});
  expect_colours(vs, 3, 16, true);
  // "The users file " from column 22, the name from column 37.
  EXPECT_EQ(vs.text(6, 22, 18), "The users file ABC");
}

TEST(DornaveScreens, SamplingProcedureScreen) {
  WorkDir dir;
  put_first_run(dir, "ABC");
  const VirtualScreen vs = screen_at_pause(dir, "\n", false);
  expect_screen(
      vs,
      {{3, BLANK},
       {4, TOP},
       {5, side()},
       {6, side("(a) move the cursor to that point of the boundary where")},
       {7, side("    \"Continuous concentration begins and press <B>,")},
       {8, side("(b) move the cursor along \"Continuous concentration\"")},
       {9, side("    and sample concentration values by pressin <S>,")},
       {10, side("(c) finish the procedure by pressing <E>.")},
       {11, side()},
       {12, BOTTOM},
       {13, BLANK},
       {14, pad("  Be aware that sampling is not allowed at points", 69)},
       {15, pad("  which belong to a part of the open boundary.", 69)},
       {16, BLANK},
       {17, PAUSE},
       {18, BLANK}});
  expect_colours(vs, 3, 18, false);
}

// Where the user's file name lands on the title line: the start column of
// "The users file " and the name shown (control bytes removed).
TEST(DornaveScreens, UserFileTitleIsCentredOnTheName) {
  struct Case {
    const char* record;
    int column;
    const char* shown;
  };
  const Case cases[] = {
      {"ABC", 22, "ABC"},
      {"ABCDEFGHIJKLMNOPQRSTUVW", 24, "ABCDEFGHIJKLMNOPQRST"},
      {"ABCDEFGHIJKLMNO PQRS", 16, "ABCDEFGHIJKLMNO PQRS"},
      {"ABCDEFGHIJKLMNOP QRS", 24, "ABCDEFGHIJKLMNOP QRS"},
      {" ABC", 24, " ABC"},
      {"", 24, ""},
      {"A\x1b[2JB\tC.DAT", 19, "A[2JBC.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    WorkDir dir;
    put_first_run(dir, c.record);
    const VirtualScreen vs = screen_at_pause(dir, "");
    const std::string title = "The users file " + pad(c.shown, 20);
    EXPECT_EQ(vs.text(6, 13, 57),
              pad(std::string(static_cast<std::size_t>(c.column - 13), ' ') + title, 57));
    // Nothing of the name reached the terminal as a control sequence.
    EXPECT_EQ(vs.text(4, 7, 69), TOP);
  }
}

// After each screen the video mode is restored and the cursor shown: a run
// to its end leaves no box on the screen.
TEST(DornaveScreens, ScreensAreRestoredAfterTheirLine) {
  WorkDir dir;
  put_first_run(dir, "ABC");
  auto r = run_program("DORNAVE", dir, "\n\n");
  ASSERT_EQ(r.status, 0) << r.err;
  VirtualScreen vs;
  vs.feed(r.out);
  EXPECT_TRUE(vs.cursor_visible());
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(vs.text(row).find("═"), std::string::npos) << row;
}

TEST(DornaveScreens, ScreenLinesHaveTheirFixedLengths) {
  for (const auto& lines :
       {dornave::dropped_points_lines(), dornave::nine_groups_lines(),
        dornave::user_file_lines("ABC"), dornave::sampling_procedure_lines()})
    for (const auto& line : lines) {
      if (line.column == dornave::BOX_COLUMN)
        EXPECT_EQ(line.text.size(), 69u) << line.row;
      else
        EXPECT_EQ(line.text.size(), 57u) << line.row;
    }
}

}  // namespace
