// The PC text screen on a terminal, through ECMA-48 control sequences.
//
// 25 rows of 80 columns counted from 1; colours of the 16-colour PC palette,
// text colour 16 and up blinking. The palette's eight base colours are the
// terminal's eight colours, colours 8 to 15 their bright forms; backgrounds
// take the base colour (colour & 7), text colours are taken modulo 32.
// Screen operations leave the console's open-line and prompt state alone:
// the console goes on where the last screen text left the cursor. A program
// that used the screen resets the terminal attributes and shows the cursor
// at exit; a program that never used it writes no control sequence.
#pragma once

#include <string>
#include <string_view>

namespace suite::screen {

// Blanks the screen in the current colours; the cursor goes to row 1, column 1.
void clear();
void set_background(int colour);
void set_text_colour(int colour);
// Rows beyond 1..25 and columns beyond 1..80 are taken as the nearest edge.
void set_position(int row, int column);
// Writes the code page 437 bytes at the text position.
void write_text(std::string_view text);
void hide_cursor();
void show_cursor();
// Back to the mode found at start: clears the screen, start-up colours,
// cursor shown.
void restore_mode();

// Removes control bytes (below 20h and 7Fh) from outside text shown on the
// screen, so that it cannot carry terminal control sequences.
std::string strip_controls(std::string_view text);

}  // namespace suite::screen
