// The optional figure texts of LEGEND.AUX: the words that name the field in
// the completion text of the final box, the unit of the legend and the title.
//
//   line 1   (A60)   not used
//   line 2   (A12)   UNITTXT; the legend shows its first four characters
//   line 3   (A60)   TITLE; its first 20 characters also name the field in
//                    positions 14..33 of the completion text
//
// The file is read twice from its beginning: once, before the name dialogue,
// for the field words (each of the three lines read with (A20) into the same
// positions, so the third line's words remain), once more, after the size
// dialogue, for the unit and the title.
#pragma once

#include <string>
#include <string_view>

namespace suite::koncrt {

inline constexpr std::string_view LEGEND_FILE = "LEGEND.AUX";

// "plotting the  concentration field is created." (45 characters).
std::string initial_completion();

// When LEGEND.AUX exists, its lines put their first 20 characters into
// positions 14..33 of the completion text; fewer than three lines is fatal.
void read_field_words(std::string& completion);

struct FigureTexts {
  bool LEGFLAG = false;                  // LEGEND.AUX exists
  std::string UNITTXT = std::string(12, ' ');
  std::string TITLE = std::string(60, ' ');
};

// The second reading: LEGFLAG from a new existence test, and when it is set
// the unit and the title.
FigureTexts read_figure_texts();

}  // namespace suite::koncrt
