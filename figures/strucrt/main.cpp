// STRUCRT: the vector plot of the constructed current field DRAGA.AUX as a
// plot file NAME.WPG of quoted HPGL records: the title, a frame round the
// grid, one segment per wet knot scaled by the mean speed, the natural
// boundary, the numerical boundary, and the report points of DOPUN1.AUX with
// their legend (which PRESKO may help to move) and circles.
#include <cstdint>
#include <optional>
#include <string>

#include "current_field.hpp"
#include "izvor.hpp"
#include "natural_boundary.hpp"
#include "numerical_boundary.hpp"
#include "plotfile.hpp"
#include "report_points.hpp"
#include "suite.hpp"
#include "vectors.hpp"

using namespace suite;
using namespace suite::figures;

namespace {
constexpr std::string_view FIELD_FILE = "DRAGA.AUX";

GridArray<std::int32_t, 1> KNOTS;  // the knot codes of the IZVOR.AUX mosaic
field::WetMask WET;
field::Velocity VEL;  // vx in layer 1, vy in layer 2; 0 without a field
}  // namespace

int main() {
  set_program_name("STRUCRT");

  // Without a constructed field there is nothing to plot.
  if (!file_exists(FIELD_FILE)) end_program(0);
  say("(/,' Do you wish a HPGL-file for plotting (printing)')");
  say("(' of the constructed current field? (Y/N):',$)");
  const char answer = read_answer();
  if (answer != 'Y' && answer != 'y') end_program(0);

  const std::string NAME =
      plot_name_dialogue("(' current field (omitting the extension): ',$)");

  // The grid: header, the integer list (of no use here) and the mosaic.
  std::optional<InputFile> grid = izvor::try_open();
  if (!grid) end_program(0);
  izvor::Header header;
  izvor::read_header_or_fail(*grid, header);
  izvor::set_grid(header);
  const float DX = izvor::grid_step(header);
  izvor::skip_integer_list_or_fail(*grid);
  izvor::read_knot_codes_or_fail(*grid, KNOTS);
  grid->close();
  field::mark_wet(KNOTS, WET);

  const LabelSize size = size_dialogue(GRIDDIM.NROWS);

  // The field, when it can still be opened, and its scale.
  bool have_field = false;
  field::Scale scale;
  if (std::optional<InputFile> draga = InputFile::try_open(FIELD_FILE)) {
    have_field = true;
    field::read_field_or_fail(*draga, VEL);
    draga->close();
    scale = field::mean_speed_scale(VEL, WET);
  }

  BEEP();
  title_prompt();
  say("(/)");
  std::string TITLE(60, ' ');
  read_or_fail(console(), "(A60)", {TITLE});

  OutputFile file = OutputFile::create_new(plot_file_name(NAME));
  // A run that ends early keeps the figure drawn so far.
  file.keep_records_on_fatal_error();
  PlotFile plot(file, size.SI);
  write_title(plot, TITLE, size.H, TitleForm::always_38);
  strucrt::draw_frame(plot);
  if (have_field) strucrt::draw_vectors(plot, VEL, WET, scale.VSCALE);
  draw_natural_boundary(plot, header.XMIN, header.YMIN, DX);
  strucrt::draw_numerical_boundary(plot, WET);
  strucrt::draw_report_points(plot, VEL, size.HC);
  file.close();

  final_box(NAME, "plotting the current field has been created.");
  end_program(0);
}
