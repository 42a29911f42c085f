// INDCOL.DAT and the drawing of info boxes, read back through the virtual
// screen: frame characters, positions, colours, blinking, what a line leaves
// beside it, and the row on which the console question lands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console.hpp"
#include "infobox.hpp"
#include "program_test.hpp"
#include "screen.hpp"
#include "virtual_screen.hpp"

namespace suite {
namespace {

namespace fs = std::filesystem;
using testing::CapturedConsole;
using testing::VirtualScreen;

// A fresh working directory made current for the life of the object.
class InWorkDir {
 public:
  InWorkDir() : old_(fs::current_path()) { fs::current_path(dir.path()); }
  ~InWorkDir() { fs::current_path(old_); }
  testing::WorkDir dir;

 private:
  fs::path old_;
};

// A box of 75-character lines at column 1, rows 4 to 13 (corners in columns
// 3 and 71), one message inside, drawn after a clear with INDCOL.DAT's
// colours; the cursor is left after the blank line of row 13.
void draw_test_box() {
  const std::string blank(75, ' ');
  const std::string top = frame_line(2, FRAME_TL, FRAME_H, 67, FRAME_TR, 4);
  const std::string side = frame_line(2, FRAME_V, ' ', 67, FRAME_V, 4);
  const std::string bottom = frame_line(2, FRAME_BL, FRAME_H, 67, FRAME_BR, 4);
  const std::string message = padded(" The message", 65);
  std::vector<BoxLine> lines = {{4, 1, blank}, {5, 1, top}};
  for (int r = 6; r <= 12; ++r) lines.push_back({r, 1, side});
  lines.push_back({8, 5, message});
  lines.push_back({12, 1, bottom});
  lines.push_back({13, 1, blank});
  screen::clear();
  read_screen_colours();
  draw_lines(lines);
}

TEST(InfoBox, FrameLinesPutEachPieceInItsPlace) {
  struct Case {
    std::size_t lead;
    char left, inner;
    std::size_t count;
    char right;
    std::size_t trail;
    std::string expected;
  };
  const Case cases[] = {
      {2, FRAME_TL, FRAME_H, 3, FRAME_TR, 1, "  \xC9\xCD\xCD\xCD\xBB "},
      {1, FRAME_V, ' ', 4, FRAME_V, 2, " \xBA    \xBA  "},
      {0, FRAME_BL, FRAME_H, 0, FRAME_BR, 0, "\xC8\xBC"},
      {0, '<', '.', 2, '>', 3, "<..>   "},
  };
  for (const Case& c : cases) {
    const std::string line = frame_line(c.lead, c.left, c.inner, c.count, c.right, c.trail);
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(line.size(), c.lead + c.count + c.trail + 2);
  }
  // The widths of the suite's boxes.
  EXPECT_EQ(frame_line(2, FRAME_V, ' ', 67, FRAME_V, 4).size(), 75u);
  EXPECT_EQ(frame_line(2, FRAME_V, ' ', 54, FRAME_V, 2).size(), 60u);
  EXPECT_EQ(frame_line(2, FRAME_V, ' ', 62, FRAME_V, 3).size(), 69u);
  EXPECT_EQ(frame_line(1, FRAME_V, ' ', 55, FRAME_V, 1).size(), 59u);
}

TEST(InfoBox, PaddedMessagesHaveTheirLengthExactly) {
  struct Case {
    std::string_view text;
    std::size_t length;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", 6, "abc   "},
      {"abcdef", 6, "abcdef"},
      {"abcdefgh", 6, "abcdef"},    // cut
      {"  lead  ", 10, "  lead    "},  // own blanks kept
      {"", 3, "   "},
      {"abc", 0, ""},
      {std::string_view("\xBA\0x", 3), 4, std::string("\xBA\0x ", 4)},  // bytes as they are
  };
  for (const Case& c : cases) EXPECT_EQ(padded(c.text, c.length), c.expected) << c.text;
}

TEST(InfoBox, BoxFromIndcolInSteadyAndBlinkingYellowOnBlue) {
  for (const char* indcol : {"1 14\r\n", "1 30\r\n"}) {
    bool blinking = std::string(indcol) == "1 30\r\n";
    InWorkDir wd;
    wd.dir.put("INDCOL.DAT", indcol);
    CapturedConsole cc;
    draw_test_box();
    VirtualScreen vs;
    vs.feed(cc.output());
    EXPECT_TRUE(vs.unknown().empty());

    EXPECT_EQ(vs.text(5, 3, 1), "╔");
    EXPECT_EQ(vs.text(5, 4, 67), [] {
      std::string s;
      for (int i = 0; i < 67; ++i) s += "═";
      return s;
    }());
    EXPECT_EQ(vs.text(5, 71, 1), "╗");
    for (int r = 6; r <= 11; ++r) {
      EXPECT_EQ(vs.text(r, 3, 1), "║") << "row " << r;
      EXPECT_EQ(vs.text(r, 71, 1), "║") << "row " << r;
    }
    EXPECT_EQ(vs.text(12, 3, 1), "╚");
    EXPECT_EQ(vs.text(12, 71, 1), "╝");
    EXPECT_EQ(vs.text(8, 4, 14), "  The message ");
    EXPECT_EQ(vs.text(8, 3, 1), "║");  // the message goes inside the frame

    // Lines cover columns 1 to 75 in the box colours ...
    for (int r = 4; r <= 13; ++r) {
      for (int c : {1, 3, 40, 75}) {
        const auto& cell = vs.cell(r, c);
        EXPECT_EQ(cell.bg, 1) << r << "," << c;
        EXPECT_EQ(cell.fg, 14) << r << "," << c;
        EXPECT_EQ(cell.blink, blinking) << r << "," << c;
      }
      // ... and columns 76 to 80 keep what the clear left there.
      for (int c = 76; c <= 80; ++c) {
        EXPECT_EQ(vs.cell(r, c).ch, U' ');
        EXPECT_EQ(vs.cell(r, c).bg, 0) << r << "," << c;
      }
    }
    EXPECT_EQ(vs.text(3, 1), std::string(80, ' '));
    EXPECT_EQ(vs.cursor_row(), 13);
    EXPECT_EQ(vs.cursor_col(), 76);
  }
}

TEST(InfoBox, ALineLeavesWhatStoodBesideIt) {
  InWorkDir wd;
  wd.dir.put("INDCOL.DAT", "1 14\r\n");
  CapturedConsole cc;
  screen::set_position(7, 1);
  screen::write_text(std::string(80, '#'));
  read_screen_colours();
  const std::string line(75, '-');
  const BoxLine lines[] = {{7, 1, line}};
  draw_lines(lines);
  VirtualScreen vs;
  vs.feed(cc.output());
  EXPECT_EQ(vs.text(7, 1), std::string(75, '-') + "#####");
  EXPECT_EQ(vs.cell(7, 75).bg, 1);
  EXPECT_EQ(vs.cell(7, 76).bg, 0);
}

TEST(InfoBox, QuestionBelowTheBoxLandsByTheConsoleState) {
  // The console state is not touched by the box: a line left open before the
  // box is ended by the first empty record of (/), so the question stands
  // one row lower than after a typed line.
  struct Case {
    const char* name;
    bool line_open_before;
    int question_row;
  };
  const Case cases[] = {{"line open before the box", true, 16},
                        {"no line open before the box", false, 15}};
  for (const Case& c : cases) {
    InWorkDir wd;
    wd.dir.put("INDCOL.DAT", "1 14\r\n");
    CapturedConsole cc("y\n");
    if (c.line_open_before) say("(/)");
    draw_test_box();
    say("(/)");
    say("(' Do you wish to repeat the construction? (Y/N): ',$)");
    VirtualScreen vs;
    vs.feed(cc.output());
    const std::string q = "Do you wish to repeat the construction? (Y/N): ";
    EXPECT_EQ(vs.text(c.question_row, 1, static_cast<int>(q.size())), q) << c.name;
    EXPECT_EQ(vs.cursor_row(), c.question_row) << c.name;
    EXPECT_EQ(vs.cursor_col(), static_cast<int>(q.size()) + 1) << c.name;
    // The console text takes the box colours.
    EXPECT_EQ(vs.cell(c.question_row, 1).bg, 1);
    EXPECT_EQ(read_answer(), 'y');
  }
}

TEST(InfoBox, IndcolIsReadInFreeFormat) {
  struct Case {
    const char* text;
    int background, colour;
  };
  const Case cases[] = {
      {"1 14\r\n", 1, 14},       {"1,14\r\n", 1, 14},
      {"1\r\n14\r\n", 1, 14},    {"  1   30  ignored words\r\n", 1, 30},
      {"4 7", 4, 7},             {"0,15,99\r\n", 0, 15},
  };
  for (const Case& c : cases) {
    InWorkDir wd;
    wd.dir.put("INDCOL.DAT", c.text);
    CapturedConsole cc;
    ScreenColours got = read_screen_colours();
    EXPECT_EQ(got.background, c.background) << c.text;
    EXPECT_EQ(got.text, c.colour) << c.text;
    // Background first, then the text colour.
    CapturedConsole expect;
    screen::set_background(c.background);
    screen::set_text_colour(c.colour);
    EXPECT_EQ(cc.output(), expect.output()) << c.text;
  }
}

TEST(InfoBox, MissingIndcolEndsTheProgramWithoutAWord) {
  InWorkDir wd;
  auto r = testing::run_in_child([] {
    say("(/)");
    screen::clear();
    read_screen_colours();
    say("(' never shown')");
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The cleared screen stays; the terminal gets its attributes back and the
  // console its owed line end.
  EXPECT_EQ(r.out, "\r\n\x1b[2J\x1b[H\x1b[0m\x1b[?25h\r\n");
}

TEST(InfoBox, BadIndcolIsFatal) {
  struct Case {
    const char* name;
    const char* text;
    ColourCheck check;
  };
  const Case cases[] = {
      {"one value only", "1\r\n", ColourCheck::guarded},
      {"empty file", "", ColourCheck::guarded},
      {"malformed value", "1 x\r\n", ColourCheck::guarded},
      {"real value", "1 14.5\r\n", ColourCheck::unguarded},
      {"text colour beyond 16 bits", "1 40000\r\n", ColourCheck::guarded},
  };
  for (const Case& c : cases) {
    InWorkDir wd;
    wd.dir.put("INDCOL.DAT", c.text);
    ColourCheck check = c.check;
    auto r = testing::run_in_child([check] { read_screen_colours(check); });
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find("INDCOL.DAT"), std::string::npos) << c.name << ": " << r.err;
  }
}

TEST(InfoBox, UnguardedProgramKeepsTheLow16BitsOfTheTextColour) {
  InWorkDir wd;
  wd.dir.put("INDCOL.DAT", "1 65550\r\n");  // 65536 + 14
  CapturedConsole cc;
  ScreenColours got = read_screen_colours(ColourCheck::unguarded);
  EXPECT_EQ(got.text, 14);
}

}  // namespace
}  // namespace suite
