// The plot file of quoted HPGL records shared by KONCRT and STRUCRT: the
// dialogues that choose its name and the label size, the record forms, the
// plot coordinates, the title records and the closing box on the console.
//
// Every record of a plot file is one line holding a double quote, one group
// of HPGL instructions and a double quote; a label record is padded with
// blanks after its closing quote to the width its use gives. The header
// scales the plot window to 0..NROWS+3 units in both directions; a grid value
// v (grid steps from the first knot) stands at 0.8*v + 1, so knot (I,J)
// stands at (0.8(I-1)+1, 0.8(J-1)+1), the row index being x.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records.hpp"

namespace suite::figures {

// Plot coordinate of a grid value, 0.8*v + 1, in single precision.
float plot_coord(float v);
// Plot coordinate of knot row or column index i, 0.8*(i-1) + 1.
float knot_coord(std::int32_t i);

// The label size of a run: H in grid steps, HC = H*15/(NROWS+3) in
// centimetres and the SI text "0.ww,0.hh" (width and height in hundredths
// of a centimetre, each capped at 99).
struct LabelSize {
  float H = 3.0f;
  float HC = 0.0f;
  std::string SI;
};

// HC for a height of h grid steps on a grid of nrows rows.
float label_height_cm(float h, std::int32_t nrows);
// NINT(100*HC) capped at 99 (hh); a value below 1 means "too small".
std::int32_t label_hundredths(float hc);
// NINT(0.5 * (100*HC)) capped at 99 (ww); it may be 0.
std::int32_t label_width_hundredths(float hc);
// "0." ww ",0." hh, two digits each.
std::string si_text(std::int32_t ww, std::int32_t hh);

// Writes the records of one plot file in the forms shared by both programs.
class PlotFile {
 public:
  PlotFile(RecordSink& sink, std::string si_text)
      : sink_(sink), si_(std::move(si_text)) {}

  // "IP603,521,7721,7639;SC" and 0, NROWS+3, 0, NROWS+3 in 4I4.
  void header(std::int32_t nrows);
  // "PA," X and Y in 2F6.2 (no comma between them), ";SP1;".
  void first_position(float x, float y);
  // Pen up, move to (x, y).
  void move(float x, float y);
  // Pen down, draw to (x, y).
  void draw(float x, float y);
  // "CS30;SI" the SI text ";LB" the text and CHAR(3), then blanks after the
  // closing quote up to `width` characters in all. A record longer than the
  // width is written whole.
  void label(std::string_view text, int width);
  // A circle of the given radius round the pen position, chord angle 1.
  void circle(float radius);

  const std::string& si() const { return si_; }

 private:
  RecordSink& sink_;
  std::string si_;
};

// The name dialogue: asks for the plot-file name until one is accepted and
// returns NAME, 30 characters: the typed name (at most 25 characters,
// leading blanks kept) with ".WPG" after its last non-blank character.
// `second_line` is the program's own second prompt line, a console layout
// ending with $. An existing file of that name is deleted once the user
// agrees to overwrite it; otherwise the name is asked again.
std::string plot_name_dialogue(std::string_view second_line);

// The file-system name of NAME: without its trailing blanks.
std::string plot_file_name(const std::string& NAME);

// The size dialogue: the standard height of 3 grid steps or a typed one,
// asked again from the standard height while hh comes out below 1.
LabelSize size_dialogue(std::int32_t nrows);

// The title prompt: (/) and the two free-format console lines.
void title_prompt();

// How the title label is written.
enum class TitleForm {
  only_when_given,  // KONCRT: TITLE(1:L), and only when L > 0
  always_38,        // STRUCRT: TITLE(1:38) with its blanks, also when blank
};

// The first records of a plot file: header, first positioning centred over
// the grid's x-extent from the first 40 characters of TITLE (60 characters)
// and H, and the title label of width 60. Uses GRIDDIM.
void write_title(PlotFile& plot, const std::string& TITLE, float H, TitleForm form);

// The final box on the console after the plot file is closed: (/) and four
// 60-character records framing "The file", NAME and the completion text.
void final_box(const std::string& NAME, std::string_view completion);

}  // namespace suite::figures
