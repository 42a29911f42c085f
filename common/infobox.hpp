// Info boxes: the screen colours from INDCOL.DAT and framed boxes of fixed
// lines drawn at given rows and columns.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace suite {

// Frame characters of code page 437.
inline constexpr char FRAME_TL = '\xC9';
inline constexpr char FRAME_TR = '\xBB';
inline constexpr char FRAME_BL = '\xC8';
inline constexpr char FRAME_BR = '\xBC';
inline constexpr char FRAME_H = '\xCD';
inline constexpr char FRAME_V = '\xBA';

struct ScreenColours {
  std::int32_t background = 0;
  std::int32_t text = 0;
};

// Opens INDCOL.DAT, reads background and text colour in free format and sets
// them. A missing file ends the program at once, status 0, without a word;
// a short or malformed one is fatal.
ScreenColours read_screen_colours();

struct BoxLine {
  int row;
  int column;
  std::string_view text;  // code page 437 bytes, written whole
};

// Sets the position of each line and writes it, in the order given.
void draw_lines(std::span<const BoxLine> lines);

}  // namespace suite
