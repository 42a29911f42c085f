/*
 * Builds the message screens as lists of positioned lines and shows them on the terminal. The
 * functions that return line lists hand their texts to framed, which puts frame, title and text
 * rows in drawing order; draw writes the list front to back, so a later entry overwrites an
 * earlier one on the same row. Three screens go through run_screen, which also reads the colours.
 * The sampling screen takes the colours returned by the user-file screen and so has to follow it;
 * that pair also shares the cursor, hidden by the first and shown again by the second.
 */
#include "screens.hpp"

#include <cstddef>
#include <utility>

#include "checked.hpp"
#include "console.hpp"
#include "screen.hpp"

namespace dornave {

using suite::padded;

namespace {

std::string box_blank() { return std::string(BOX_WIDTH, ' '); }

// Two blanks, the left character, 62 inner characters, the right character,
// three blanks: BOX_WIDTH characters.
std::string box_frame(char left, char fill, char right) {
  // 2 + 1 + 62 + 1 + 3 = 69. From column 7 this puts the left character in column 9 and the right
  // one in column 72, so text in columns 13 to 69 never touches the frame.
  return suite::frame_line(2, left, fill, 62, right, 3);
}

std::string box_top() {
  return box_frame(suite::FRAME_TL, suite::FRAME_H, suite::FRAME_TR);
}
std::string box_side() { return box_frame(suite::FRAME_V, ' ', suite::FRAME_V); }
std::string box_bottom() {
  return box_frame(suite::FRAME_BL, suite::FRAME_H, suite::FRAME_BR);
}
std::string pause_line() {
  return padded("  Press Enter to continue:", BOX_WIDTH);
}
std::string message(std::string_view text) { return padded(text, BOX_WIDTH); }

// A text line bound to an absolute screen row. The view is not owned; it has to live until framed
// has padded it into a string.
struct Text {
  int row;
  std::string_view text;
};

// A framed screen: a blank line on row 3, the top frame on row 4, side lines
// on rows 5..last_side with their text lines (the title on title_row), the
// bottom frame, then the box lines that follow it, one per row.
std::vector<ScreenLine> framed(int last_side, int title_row,
                               std::string_view title,
                               std::initializer_list<Text> texts,
                               std::vector<std::string> after) {
  std::vector<ScreenLine> lines;
  lines.push_back({3, BOX_COLUMN, box_blank()});
  lines.push_back({4, BOX_COLUMN, box_top()});
  // A text whose row lies outside 5..last_side matches no pass of this loop and is dropped without
  // notice. A title_row of 0 gives a screen without a title for the same reason.
  for (int row = 5; row <= last_side; ++row) {
    // The side line goes in first because its blanks fill the whole inside of the box; drawn after
    // the text it would erase it.
    lines.push_back({row, BOX_COLUMN, box_side()});
    if (row == title_row)
      lines.push_back({row, TEXT_COLUMN, padded(title, TEXT_WIDTH), true});
    for (const Text& t : texts)
      if (t.row == row)
        lines.push_back({row, TEXT_COLUMN, padded(t.text, TEXT_WIDTH)});
  }
  int row = last_side + 1;
  lines.push_back({row, BOX_COLUMN, box_bottom()});
  // The row is advanced before use: with last_side 11 the bottom frame is on row 12 and the lines
  // after it on 13, 14 and so on.
  for (std::string& line : after)
    lines.push_back({++row, BOX_COLUMN, std::move(line)});
  return lines;
}

// 23 blanks and 11 characters leave 23 of the 57 columns free on the right, so the title stands
// centred.
constexpr std::string_view ATTENTION = "                       ATTENTION !";

void draw(const std::vector<ScreenLine>& lines,
          const suite::ScreenColours& colours) {
  for (const ScreenLine& line : lines) {
    if (line.title) suite::screen::set_text_colour(suite::add(colours.text, 16));
    suite::screen::set_position(line.row, line.column);
    suite::screen::write_text(line.text);
    // Back to the plain colour at once, or the lines after the title would blink too. Outside the
    // title no colour is set here, so the caller's text and background colours must already be in
    // force.
    if (line.title) suite::screen::set_text_colour(colours.text);
  }
}

// Clears the screen (unless the caller did), hides the cursor, reads the
// colours (a missing INDCOL.DAT ends the program here), draws the lines and
// waits for one typed line.
suite::ScreenColours run_screen(const std::vector<ScreenLine>& lines,
                                bool clear) {
  if (clear) suite::screen::clear();
  suite::screen::hide_cursor();
  suite::ScreenColours colours = suite::read_screen_colours();
  draw(lines, colours);
  (void)suite::read_answer();
  return colours;
}

}  // namespace

std::vector<ScreenLine> dropped_points_lines() {
  return framed(11, 6, ATTENTION,
                {{8, "  Previously  defined  concentrations at some Bi-points"},
                 {9, "  are ignored and redefined from tha data on continuous"},
                 {10, "        concentration along the coastal boundary."},
                 {11, ""}},
                {box_blank(), pause_line(), box_blank()});
}

std::vector<ScreenLine> nine_groups_lines() {
  return framed(13, 6, ATTENTION,
                {{8, " There exist already  9 various groups of the Bi-points"},
                 {9, " Therefore, the countinuous concentration field along a"},
                 {10, " part of the coastal boundary cannot be defined. You are"},
                 {11, " adviced to merge two groups of the Bi-points together,"},
                 {12, "           and restart KALTRO with RETRYING."},
                 {13, ""}},
                {box_blank(), pause_line(), box_blank()});
}

std::vector<ScreenLine> user_file_lines(std::string_view ufname) {
  // Kept in a local because framed receives only a view of it.
  const std::string title = user_file_title(ufname);
  return framed(
      12, 6, title,
      {{8, "contains an information that \"Continuous concentration\""},
       {9, "must be defined along a part of the coastal boundary."},
       {10, "In order to do this you have to perform the following"},
       {11, "                   procedure:"},
       {12, ""}},
      {box_blank(), pause_line(), box_blank()});
}

std::vector<ScreenLine> sampling_procedure_lines() {
  // Title row 0: this screen has no blinking line, and its text starts on row 6, where the others
  // have their title.
  return framed(
      11, 0, {},
      {{6, "(a) move the cursor to that point of the boundary where"},
       {7, "    \"Continuous concentration begins and press <B>,"},
       {8, "(b) move the cursor along \"Continuous concentration\""},
       {9, "    and sample concentration values by pressin <S>,"},
       {10, "(c) finish the procedure by pressing <E>."},
       {11, ""}},
      {box_blank(), message("  Be aware that sampling is not allowed at points"),
       message("  which belong to a part of the open boundary."), box_blank(),
       pause_line(), box_blank()});
}

std::string shown_file_name(std::string_view ufname) {
  // Controls are removed before padding, so the result keeps its 20 characters however many bytes
  // were dropped.
  return padded(suite::screen::strip_controls(ufname), 20);
}

std::string user_file_title(std::string_view ufname) {
  const std::string name = shown_file_name(ufname);
  // Length of the name before its first blank, looking at positions 1..16;
  // 0 when none of them is blank.
  int namlen = 0;
  // The name is always 20 characters long, so positions up to 15 exist even for an empty file
  // name.
  for (int k = 0; k < 16; ++k) {
    if (name[static_cast<std::size_t>(k)] == ' ') {
      namlen = k;
      break;
    }
  }
  // Ranges from 4 (namlen 15) to 12 (namlen 0), so the blank count below is never negative. For
  // "ABC", (24 - 3) / 2 = 10 gives 9 blanks and the text starts in column 13 + 9 = 22. A leading
  // blank or a name with no blank in its first 16 positions counts as length 0 and starts in
  // column 24.
  const int tpos = (24 - namlen) / 2;
  std::string line(static_cast<std::size_t>(tpos - 1), ' ');
  line += "The users file ";
  line += name;
  return padded(line, TEXT_WIDTH);
}

void show_dropped_points_screen() {
  run_screen(dropped_points_lines(), true);
  suite::screen::restore_mode();
  suite::screen::show_cursor();
  suite::say("(/)");
}

void show_nine_groups_screen() {
  run_screen(nine_groups_lines(), true);
  suite::screen::restore_mode();
  suite::screen::show_cursor();
  suite::say("(/)");
}

suite::ScreenColours show_user_file_screen(std::string_view ufname) {
  // No clearing here, since the caller has done it. The cursor is left hidden for the sampling
  // screen that follows.
  suite::ScreenColours colours = run_screen(user_file_lines(ufname), false);
  suite::screen::restore_mode();
  suite::say("(/)");
  return colours;
}

void show_sampling_procedure_screen(const suite::ScreenColours& colours) {
  suite::screen::clear();
  // The colours are set by hand because this path does not go through run_screen; they have to be
  // in force before draw writes the first line.
  suite::screen::set_background(colours.background);
  suite::screen::set_text_colour(colours.text);
  draw(sampling_procedure_lines(), colours);
  (void)suite::read_answer();
  suite::screen::show_cursor();
  suite::screen::restore_mode();
}

}  // namespace dornave
