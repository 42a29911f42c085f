// The text screen layer: its control sequences, the colour map, code page
// 437 text, the console state around screen operations, the reset at exit;
// and the virtual screen that program tests read the terminal through.
#include <gtest/gtest.h>

#include <string>

#include "console.hpp"
#include "errors.hpp"
#include "screen.hpp"
#include "virtual_screen.hpp"

namespace suite {
namespace {

using testing::CapturedConsole;
using testing::VirtualScreen;

// Each row pairs one screen call with the exact bytes it must send. Nothing else may appear in the
// output, so a call that repeated an unchanged colour or moved the cursor as a side effect would
// fail.
TEST(Screen, ControlSequencesOfTheOperations) {
  struct Case {
    const char* name;
    void (*op)();
    const char* bytes;
  };
  // Palette numbers are not the terminal's own: 1 gives 44 and 6 gives 43, so the red and blue
  // bits change places. Text 30 is 16 + 14: the 16 becomes blink (5), and 14, bright 6, becomes
  // 93. Below 16 the sequence starts with 25, which turns blinking off. Positions are clamped, so
  // (0, 99) ends at (1, 80).
  const Case cases[] = {
      {"clear", [] { screen::clear(); }, "\x1b[2J\x1b[H"},
      {"background blue", [] { screen::set_background(1); }, "\x1b[44m"},
      {"background brown", [] { screen::set_background(6); }, "\x1b[43m"},
      {"text light grey", [] { screen::set_text_colour(7); }, "\x1b[25;37m"},
      {"text yellow", [] { screen::set_text_colour(14); }, "\x1b[25;93m"},
      {"text blinking yellow", [] { screen::set_text_colour(30); }, "\x1b[5;93m"},
      {"text blinking red", [] { screen::set_text_colour(20); }, "\x1b[5;31m"},
      {"position", [] { screen::set_position(13, 76); }, "\x1b[13;76H"},
      {"position beyond the screen", [] { screen::set_position(0, 99); }, "\x1b[1;80H"},
      {"frame text", [] { screen::write_text("\xC9\xCD\xBB"); }, "╔═╗"},
      {"hide cursor", [] { screen::hide_cursor(); }, "\x1b[?25l"},
      {"show cursor", [] { screen::show_cursor(); }, "\x1b[?25h"},
      {"restore mode", [] { screen::restore_mode(); }, "\x1b[0m\x1b[2J\x1b[H\x1b[?25h"},
  };
  for (const Case& c : cases) {
    // A new console for every row keeps earlier bytes out of the comparison and lets the used flag
    // start as false.
    CapturedConsole cc;
    EXPECT_FALSE(cc.get().screen_used());
    c.op();
    EXPECT_EQ(cc.output(), c.bytes) << c.name;
    EXPECT_TRUE(cc.get().screen_used()) << c.name;
  }
}

TEST(Screen, EveryPaletteColourReachesTheVirtualScreen) {
  for (int bg = 0; bg < 8; ++bg) {
    for (int text = 0; text < 32; ++text) {
      CapturedConsole cc;
      screen::set_background(bg);
      screen::set_text_colour(text);
      screen::set_position(2, 3);
      screen::write_text("x");
      VirtualScreen vs;
      vs.feed(cc.output());
      const auto& cell = vs.cell(2, 3);
      EXPECT_EQ(cell.ch, U'x');
      EXPECT_EQ(cell.bg, bg);
      // For example 30 must come back as colour 14 with blink set, and 14 as the same colour
      // without it.
      EXPECT_EQ(cell.fg, text % 16) << "text colour " << text;
      EXPECT_EQ(cell.blink, text >= 16) << "text colour " << text;
      // An empty list means that the virtual screen understood each sequence the operations sent.
      EXPECT_TRUE(vs.unknown().empty());
    }
  }
}

TEST(Screen, BlinkingTitleBetweenPlainLines) {
  CapturedConsole cc;
  screen::set_background(1);
  screen::set_text_colour(14);
  screen::set_position(5, 1);
  screen::write_text("plain");
  screen::set_text_colour(14 + 16);
  screen::set_position(6, 1);
  screen::write_text("title");
  // Going from 30 back to 14 must send the blink-off code too; with the colour alone, row 7 would
  // go on blinking.
  screen::set_text_colour(14);
  screen::set_position(7, 1);
  screen::write_text("plain");
  VirtualScreen vs;
  vs.feed(cc.output());
  EXPECT_FALSE(vs.cell(5, 1).blink);
  EXPECT_TRUE(vs.cell(6, 5).blink);
  EXPECT_FALSE(vs.cell(7, 1).blink);
  EXPECT_EQ(vs.cell(7, 1).fg, 14);
}

TEST(Screen, OperationsLeaveTheConsoleStateAlone) {
  // Open line and open prompt survive screen work; the console then goes on
  // where the screen text left the cursor.
  CapturedConsole cc;
  say("(' Value: ',$)");
  screen::clear();
  screen::set_background(1);
  screen::set_text_colour(14);
  screen::set_position(10, 20);
  screen::write_text("box");
  screen::hide_cursor();
  screen::show_cursor();
  EXPECT_TRUE(cc.get().line_open());
  EXPECT_TRUE(cc.get().prompt_open());
  // The record carries on directly behind "box", which fills columns 20 to 22. "xyz" takes 23 to
  // 25 with its first letter printed, and the cursor stops at 26.
  say("('xyz')");
  VirtualScreen vs;
  vs.feed(cc.output());
  EXPECT_EQ(vs.text(10, 20, 6), "boxxyz");
  EXPECT_EQ(vs.cursor_row(), 10);
  EXPECT_EQ(vs.cursor_col(), 26);

  // This console is made while cc still exists, and from here on output lands in the newer one.
  CapturedConsole fresh;
  screen::set_position(3, 5);
  screen::write_text("t");
  EXPECT_FALSE(fresh.get().line_open());
  say("(' first')");  // still the first record: no line end before it
  VirtualScreen vs2;
  vs2.feed(fresh.output());
  EXPECT_EQ(vs2.text(3, 5, 6), "tfirst");
}

TEST(Screen, RestoreModeClearsInStartUpColoursAndShowsTheCursor) {
  CapturedConsole cc;
  screen::set_background(4);
  screen::set_text_colour(30);
  screen::hide_cursor();
  screen::set_position(8, 8);
  screen::write_text("left over");
  // Attributes are reset before the clear, because a terminal may erase with the current
  // background; the other order could leave the cells in colour 4.
  screen::restore_mode();
  screen::write_text("a");
  VirtualScreen vs;
  vs.feed(cc.output());
  EXPECT_TRUE(vs.cursor_visible());
  EXPECT_EQ(vs.text(8, 8, 9), "         ");
  EXPECT_EQ(vs.cell(8, 8).bg, 0);
  EXPECT_EQ(vs.text(1, 1, 1), "a");
  EXPECT_EQ(vs.cell(1, 1).fg, 7);
  EXPECT_FALSE(vs.cell(1, 1).blink);
}

TEST(Screen, StripControlsRemovesWhatCouldSteerTheTerminal) {
  struct Case {
    // These are std::string, not char pointers, because one input holds a zero byte that would end
    // a C string early.
    std::string in, out;
  };
  const Case cases[] = {
      {"USER.DAT", "USER.DAT"},
      {"A\x1b[2JB", "A[2JB"},
      {std::string("a\0b", 3), "ab"},
      {"tab\there\r\n\a\x7f", "tabhere"},
      {"\xC9 \x9B \xFF", "\xC9 \x9B \xFF"},  // code page 437 text stays
  };
  for (const Case& c : cases) EXPECT_EQ(screen::strip_controls(c.in), c.out);
}

TEST(Screen, AProgramThatUsedTheScreenResetsTheTerminalAtItsEnd) {
  // After the reset comes the owed console line end.
  auto used = testing::run_in_child([] {
    say("(' Answer: ',$)");
    screen::set_background(1);
    screen::set_text_colour(30);
    screen::hide_cursor();
  });
  EXPECT_EQ(used.status, 0);
  // Unlike restore_mode, the reset at the end has no clear, so the last picture stays visible. The
  // line end is owed because the prompt left its line open; via_end below wrote no console text
  // and gets none.
  EXPECT_EQ(used.out, "Answer: \x1b[44m\x1b[5;93m\x1b[?25l\x1b[0m\x1b[?25h\r\n");

  auto via_end = testing::run_in_child([] {
    screen::clear();
    end_program(0);
  });
  EXPECT_EQ(via_end.out, "\x1b[2J\x1b[H\x1b[0m\x1b[?25h");

  auto fatal_end = testing::run_in_child([] {
    screen::set_text_colour(2);
    fatal(Fault::bad_input, "stop");
  });
  EXPECT_EQ(fatal_end.status, 1);
  EXPECT_EQ(fatal_end.out, "\x1b[25;32m\x1b[0m\x1b[?25h");
}

TEST(Screen, AProgramWithoutScreenWorkWritesNoControlSequence) {
  auto r = testing::run_in_child(
      [] {
        say("(/,' Question? ',$)");
        read_answer();
        BEEP();
        say("(' \xCD done')");
      },
      "y\n");
  EXPECT_EQ(r.status, 0);
  // The slash gives the empty first line. The typed "y" is not echoed into the output, and the
  // record after the bell starts on a new line.
  EXPECT_EQ(r.out, "\r\nQuestion? \a\r\n═ done\r\n");
}

// ------------------------------------------------------- virtual screen

TEST(VirtualScreen, LastColumnWrapsOnlyWithTheNextCharacter) {
  VirtualScreen vs;
  // "b" fills column 80 and the cursor waits there. The CR LF that follows therefore leads to row
  // 4, not 5.
  vs.feed("\x1b[3;79Hab");
  EXPECT_EQ(vs.cursor_row(), 3);
  EXPECT_EQ(vs.cursor_col(), 80);
  vs.feed("\r\nc");
  EXPECT_EQ(vs.text(4, 1, 1), "c");
  vs.feed("\x1b[5;80Hxy");
  EXPECT_EQ(vs.text(5, 80, 1), "x");
  EXPECT_EQ(vs.text(6, 1, 1), "y");
}

TEST(VirtualScreen, LineFeedOnTheLastRowScrolls) {
  VirtualScreen vs;
  vs.feed("\x1b[1;1Htop\x1b[25;1Hbottom\r\nnew");
  EXPECT_EQ(vs.text(24, 1, 6), "bottom");
  EXPECT_EQ(vs.text(25, 1, 3), "new");
  EXPECT_EQ(vs.text(1, 1, 3), "   ");
}

TEST(VirtualScreen, ConsoleControlBytesAndSplitInput) {
  VirtualScreen vs;
  // "X" overwrites "a". CR LF leads to row 2 and the form feed to row 3, where the backspace
  // cannot go left of column 1, so "Y" replaces the blank.
  vs.feed("abc\rX\r\n\f\b \rY\a");
  EXPECT_EQ(vs.text(1, 1, 3), "Xbc");
  EXPECT_EQ(vs.text(3, 1, 1), "Y");
  EXPECT_EQ(vs.bells(), 1);
  // A sequence and a UTF-8 character cut between two feeds.
  vs.feed("\x1b[1");
  vs.feed("0;2H\xE2\x95");
  vs.feed("\x94");
  EXPECT_EQ(vs.text(10, 2, 1), "╔");
  // Three entries are expected: an unsupported CSI sequence, an unsupported escape and a stray
  // control byte, each counted once.
  vs.feed("\x1b[3q\x1bX\x01");
  EXPECT_EQ(vs.unknown().size(), 3u);
}

}  // namespace
}  // namespace suite
