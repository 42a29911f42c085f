// Info boxes: the screen colours from INDCOL.DAT and framed boxes of fixed
// lines drawn at given rows and columns.
//
// Drawing a box, as the programs do it: clear the screen (in the colours
// current before), DORNAVE also hides the cursor; read_screen_colours(),
// which ends the program at once (status 0, no word) when INDCOL.DAT cannot
// be opened; draw_lines() in the order of the program's box; then the
// console question, which starts where the last line drawn left the cursor
// (the programs begin it with (/) so that it stands below the box).
// Endings differ: DORNAVE restores the mode and shows the cursor after each
// screen, SKELDA9 restores the mode only after its erase path, BALFLOW and
// KVARNIS leave the box and its colours as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace suite {

// Frame characters of code page 437.
inline constexpr char FRAME_TL = '\xC9';
inline constexpr char FRAME_TR = '\xBB';
inline constexpr char FRAME_BL = '\xC8';
inline constexpr char FRAME_BR = '\xBC';
inline constexpr char FRAME_H = '\xCD';
inline constexpr char FRAME_V = '\xBA';

// A frame line of a box: lead blanks, the left character, count inner
// characters, the right character, trail blanks. With FRAME_TL, FRAME_H,
// FRAME_TR it is the top frame, with FRAME_V, ' ', FRAME_V a side line.
std::string frame_line(std::size_t lead, char left, char inner, std::size_t count,
                       char right, std::size_t trail);

// A message line of a box: the text blank-padded, or cut, to length.
std::string padded(std::string_view text, std::size_t length);

struct ScreenColours {
  std::int32_t background = 0;
  std::int32_t text = 0;
};

// Whether the program checks the text colour against the 16-bit range it is
// kept in (the guarded programs DORNAVE, KVARNIS, SKELDA9) or keeps its low
// 16 bits (BALFLOW).
enum class ColourCheck { guarded, unguarded };

// Opens INDCOL.DAT, reads background and text colour in free format and sets
// them, background first. A missing file ends the program at once, status 0,
// without a word; a short or malformed one is fatal, and so is a text colour
// beyond 16 bits in a guarded program (the report names the caller's line).
ScreenColours read_screen_colours(
    ColourCheck check = ColourCheck::guarded,
    const std::source_location& where = std::source_location::current());

struct BoxLine {
  int row;
  int column;
  std::string_view text;  // code page 437 bytes, written whole
};

// Sets the position of each line and writes it, in the order given.
void draw_lines(std::span<const BoxLine> lines);

}  // namespace suite
