// KONCRT: the figure of an estimated concentration field as a plot file of
// quoted HPGL records: the title, the frame, the natural and the numerical
// boundary, the isolines of the field by isoline code, the measuring
// stations and a legend of the codes with their values. The isolines, the
// frame and the legend values are computed outside and left in POLUPO.AUX,
// DOPUN2.AUX and POINT.AUX; KONCRT only draws them.
#include <cstdint>
#include <optional>
#include <string>

#include "drawing.hpp"
#include "figure_texts.hpp"
#include "isolines.hpp"
#include "izvor.hpp"
#include "links.hpp"
#include "natural_boundary.hpp"
#include "plotfile.hpp"
#include "suite.hpp"

using namespace suite;
using namespace suite::koncrt;

namespace {
KnotMarks BMARK;  // the knots of the numerical boundary
}

int main() {
  set_program_name("KONCRT");

  // The completion text of the final box, its field words from LEGEND.AUX.
  std::string completion = initial_completion();
  read_field_words(completion);

  const std::string NAME = figures::plot_name_dialogue(
      "(' reconstructed field (omitting the extension): ',$)");

  // Only the grid header of IZVOR.AUX is needed.
  InputFile grid = izvor::open();
  izvor::Header header;
  izvor::read_header_or_fail(grid, header);
  grid.close();
  izvor::set_grid(header);
  const float DX = izvor::grid_step(header);

  const figures::LabelSize size = figures::size_dialogue(GRIDDIM.NROWS);

  // The unit and the title from LEGEND.AUX, or the title from the user.
  FigureTexts texts = read_figure_texts();
  OutputFile file = OutputFile::create_new(figures::plot_file_name(NAME));
  // A run that ends early keeps the figure drawn so far.
  file.keep_records_on_fatal_error();
  figures::PlotFile plot(file, size.SI);
  if (!texts.LEGFLAG) {
    figures::title_prompt();
    read_or_fail(console(), "(A60)", {texts.TITLE});
  }
  figures::write_title(plot, texts.TITLE, size.H,
                       figures::TitleForm::only_when_given);

  // The frame, the boundaries and the isolines need POLUPO.AUX.
  if (std::optional<InputFile> polupo = InputFile::try_open(POLUPO_FILE)) {
    say("(/)");
    draw_frame(plot, *polupo);
    BMARK.fill(0);
    figures::draw_natural_boundary(plot, header.XMIN, header.YMIN, DX);
    draw_numerical_boundary(plot, BMARK);
    draw_isolines(plot, *polupo);
  }

  draw_stations(plot);
  draw_legend(plot, size.HC, texts);

  file.close();
  figures::final_box(NAME, completion);
  end_program(0);
}
