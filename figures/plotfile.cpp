/*
 * Writes the HPGL records of a plot file and runs the console dialogues around them. The size
 * dialogue turns a height in grid steps into the SI text that a PlotFile repeats in each label
 * record. The name dialogue returns a blank-padded name, which plot_file_name trims for use on
 * disk. write_title has to come before other drawing, since it sends the scaling header and the
 * pen selection. A PlotFile keeps only a reference to its sink, so the sink must outlive it.
 */
#include "plotfile.hpp"

#include <cmath>

#include "checked.hpp"
#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "grid.hpp"
#include "screen.hpp"

namespace suite::figures {

namespace {

// A console message written as a record of 60 characters, blank-padded.
void say60(std::string_view text) {
  std::string rec(text.substr(0, 60));
  rec.resize(60, ' ');
  // The text goes out as data under (A), not as a layout, so quotes and brackets in it need no
  // escaping.
  write(console(), "(A)", {rec});
}

// NINT of a label size in hundredths, capped at 99; far below zero it
// stays far below zero without leaving the integers.
std::int32_t nint_capped(float r) {
  // The negated test also sends a NaN to 99, so round_int never receives one.
  if (!(r < 99.5f)) return 99;
  if (r < -1.0e6f) return -1000000;
  return round_int(r);
}

// 1-based position of the last non-blank character of s(1:n); 0 if none.
std::size_t last_non_blank(const std::string& s, std::size_t n) {
  const std::size_t len = s.size() < n ? s.size() : n;
  for (std::size_t p = len; p > 0; --p)
    if (s[p - 1] != ' ') return p;
  return 0;
}

}  // namespace

float plot_coord(float v) { return 0.8f * v + 1.0f; }

float knot_coord(std::int32_t i) {
  return 0.8f * static_cast<float>(sub(i, 1)) + 1.0f;
}

float label_height_cm(float h, std::int32_t nrows) {
  return h * 15.0f / static_cast<float>(add(nrows, 3));
}

std::int32_t label_hundredths(float hc) { return nint_capped(100.0f * hc); }

std::int32_t label_width_hundredths(float hc) {
  // Halves the unrounded height: on 50 rows with H = 3, HC is about 0.849, which gives hh = 85 and
  // ww = NINT(42.45) = 42, and the SI text "0.42,0.85".
  const float r = 100.0f * hc;
  return nint_capped(0.5f * r);
}

std::string si_text(std::int32_t ww, std::int32_t hh) {
  auto two = [](std::int32_t v) {
    std::string d(2, '0');
    d[0] = static_cast<char>('0' + (v / 10) % 10);
    d[1] = static_cast<char>('0' + v % 10);
    return d;
  };
  return "0." + two(ww) + ",0." + two(hh);
}

// ------------------------------------------------------------- records

void PlotFile::header(std::int32_t nrows) {
  const std::int32_t top = add(nrows, 3);
  write(sink_, "('\"IP603,521,7721,7639;SC',4I4,';\"')",
        {std::int32_t{0}, top, std::int32_t{0}, top});
}

void PlotFile::first_position(float x, float y) {
  write(sink_, "('\"PA,',2F6.2,';SP1;\"')", {x, y});
}

void PlotFile::move(float x, float y) {
  write(sink_, "('\"PU;PA,',F6.2,',',F6.2,';\"')", {x, y});
}

void PlotFile::draw(float x, float y) {
  write(sink_, "('\"PD;PA,',F6.2,',',F6.2,';\"')", {x, y});
}

void PlotFile::label(std::string_view text, int width) {
  // CHAR(3) ends the LB text, so the plotter does not draw what follows it. The SI text is nine
  // characters long and fills A9 exactly.
  std::string rec = format_record("('\"CS30;SI',A9,';LB',A,A1,'\"')",
                                  {si_, text, std::int32_t{3}});
  // Only lengthens the record; cutting a long one would lose the terminator and the closing quote.
  if (rec.size() < static_cast<std::size_t>(width))
    rec.resize(static_cast<std::size_t>(width), ' ');
  write(sink_, "(A)", {rec});
}

void PlotFile::circle(float radius) {
  write(sink_, "('\"CI',F6.2,I4,';\"')", {radius, std::int32_t{1}});
}

// ----------------------------------------------------------- dialogues

std::string plot_file_name(const std::string& NAME) {
  return NAME.substr(0, last_non_blank(NAME, NAME.size()));
}

std::string plot_name_dialogue(std::string_view second_line) {
  for (;;) {
    say("(/,' Define the file-name that will contain the figure of')");
    say(second_line);
    std::string NAME(30, ' ');
    read_or_fail(console(), "(A26)", {NAME});
    say("(/)");

    const std::size_t E = last_non_blank(NAME, 26);
    // Only 26 columns are read, so a non-blank in the last one means 26 or more characters were
    // typed.
    if (E == 26) {
      say60(" The name is too long. Try once more.");
      continue;
    }
    if (E == 0) {
      say60(" The name is empty. Try once more.");
      continue;
    }
    if (NAME.substr(0, 26).find('.') != std::string::npos) {
      say60(" There should not be \".\" in your definition of file-name.");
      say60(" Try again.");
      continue;
    }
    // E is at most 25 here, so the four characters replace blanks up to position 29 at most and
    // the length of NAME does not change.
    NAME.replace(E, 4, ".WPG");

    // The plot file lies in the working directory: a name that would lead
    // elsewhere, or that no file can carry, names no file of it.
    const std::string file = plot_file_name(NAME);
    if (file.find('/') != std::string::npos || file.find('\0') != std::string::npos) {
      const std::string typed = screen::strip_controls(file);
      fatal(Fault::bad_input,
            "the plot-file name \"" + typed +
                "\" holds a character that no file of the working directory can "
                "have in its name (/ or NUL)",
            "name dialogue", typed);
    }

    if (file_exists(file)) {
      say("(/,' There exist a HPGL-file. Do you wish to overwrite it? (Y/N): ',$)");
      const char answer = read_answer();
      if (answer != 'Y' && answer != 'y') continue;
      delete_file(file);
    }
    return NAME;
  }
}

LabelSize size_dialogue(std::int32_t nrows) {
  for (;;) {
    LabelSize size;
    size.H = 3.0f;
    size.HC = label_height_cm(size.H, nrows);
    say("(/,' Do you wish the standard characters to describe the drawing  (Y/N):',$)");
    const char answer = read_answer();
    if (answer == 'N' || answer == 'n') {
      say("(/,' The standard height is equal to the 3 grid steps')");
      say("(/,' Enter the new value (in grid-steps): ',$)");
      read_free_or_fail(console(), {size.H});
      size.HC = label_height_cm(size.H, nrows);
    }
    const std::int32_t hh = label_hundredths(size.HC);
    // An hh of 1 or more also keeps ww from going negative, and the digit arithmetic of si_text
    // relies on that.
    if (hh < 1) {
      say("(/)");
      say60(" The character size is too small. Try once more.");
      say("(/)");
      continue;
    }
    const std::int32_t ww = label_width_hundredths(size.HC);
    size.SI = si_text(ww, hh);
    return size;
  }
}

void title_prompt() {
  say("(/)");
  write_free(console(), {" Enter title for the figure of reconstructed "});
  write_free(console(), {"                current field"});
}

void write_title(PlotFile& plot, const std::string& TITLE, float H, TitleForm form) {
  plot.header(GRIDDIM.NROWS);
  const std::size_t L = last_non_blank(TITLE, 40);
  float X = 1.0f;
  if (L > 0) {
    const float chars = static_cast<float>(L + 2);
    // Half the free space, with each character taken as 0.75*H grid steps wide and two added to
    // the length. For NROWS = 51, H = 3 and L = 18 the text takes 45 of 50 steps, so X = 0.4*5 + 1
    // = 3. A long title can make X negative.
    X = 0.4f * (static_cast<float>(sub(GRIDDIM.NROWS, 1)) - 0.75f * H * chars) + 1.0f;
  }
  // This is 1.4 units above the last knot column, which stands at 0.8*(NCOLS-1) + 1.
  const float Y = 0.8f * static_cast<float>(add(GRIDDIM.NCOLS, 2));
  plot.first_position(X, Y);
  if (form == TitleForm::only_when_given) {
    // With a blank title only the label is left out; the header and the pen selection have already
    // been written.
    if (L > 0) plot.label(std::string_view(TITLE).substr(0, L), 60);
  } else {
    std::string text = TITLE.substr(0, 38);
    text.resize(38, ' ');
    plot.label(text, 60);
  }
}

void final_box(const std::string& NAME, std::string_view completion) {
  say("(/)");
  // Positions counted from 1 with the control blank as position 1.
  auto line = [] { return std::string(60, ' '); };
  auto put = [](std::string& l, std::size_t pos, std::string_view text) {
    // Replaces as many characters as it inserts, so each line stays 60 long while later pieces
    // overwrite earlier ones.
    l.replace(pos - 1, text.size(), text);
  };
  const std::string rule(46, '\xCD');

  std::string top = line();
  put(top, 2, "\xC9");
  put(top, 3, rule);
  put(top, 49, "\xBB");

  std::string named = line();
  put(named, 2, "\xBA");
  put(named, 3, " The file ");
  put(named, 13, std::string(32, '\xFA'));
  put(named, 45, "for ");
  put(named, 49, "\xBA");
  // Typed or read texts reach the terminal without their control bytes.
  std::string name = screen::strip_controls(NAME);
  name.resize(30, ' ');
  std::size_t L = last_non_blank(name, 29);
  if (L == 0) L = 30;
  std::string shown = name.substr(0, L + 1);
  // Centres the name over the filler: L = 10 starts at position 22 and, with one trailing blank,
  // ends at 32. The longest name runs from 12 to 41, clear of "for " at 45.
  put(named, 12 + (30 - L) / 2, shown);

  std::string done = line();
  put(done, 2, "\xBA");
  // Starting at 4, 45 characters end at position 48, just before the right border.
  put(done, 4, screen::strip_controls(completion).substr(0, 45));
  put(done, 49, "\xBA");

  std::string bottom = line();
  put(bottom, 2, "\xC8");
  put(bottom, 3, rule);
  put(bottom, 49, "\xBC");

  for (const std::string* l : {&top, &named, &done, &bottom})
    write(console(), "(A)", {*l});
}

}  // namespace suite::figures
