/*
 * Supplies the fixed completion sentence and overlays it with words from an optional text file,
 * then reads the unit and title from the same file. Each reader opens the file anew, so neither
 * depends on the other having run.
 */
#include "figure_texts.hpp"

#include "files.hpp"
#include "records.hpp"

namespace suite::koncrt {

namespace {
// Positions 14..33 of the completion text hold the field words.
constexpr std::size_t FIELD_WORDS_AT = 13;
constexpr std::size_t FIELD_WORDS_LENGTH = 20;
}  // namespace

std::string initial_completion() {
  return "plotting the  concentration field is created.";
}

void read_field_words(std::string& completion) {
  if (!file_exists(LEGEND_FILE)) return;
  InputFile legend = InputFile::open(LEGEND_FILE);
  std::string words(FIELD_WORDS_LENGTH, ' ');
  for (int line = 1; line <= 3; ++line) read_or_fail(legend, "(A20)", {words});
  legend.close();
  // Zero-based positions 13 to 32 hold " concentration field" in the initial text, so that phrase
  // is replaced and " is created." stays.
  completion.replace(FIELD_WORDS_AT, FIELD_WORDS_LENGTH, words);
}

FigureTexts read_figure_texts() {
  FigureTexts t;
  t.LEGFLAG = file_exists(LEGEND_FILE);
  // Without the file the unit and title stay blank.
  if (!t.LEGFLAG) return t;
  InputFile legend = InputFile::open(LEGEND_FILE);
  std::string unused(60, ' ');
  read_or_fail(legend, "(A60)", {unused});
  read_or_fail(legend, "(A12)", {t.UNITTXT});
  read_or_fail(legend, "(A60)", {t.TITLE});
  legend.close();
  return t;
}

}  // namespace suite::koncrt
