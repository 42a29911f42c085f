// SKELDA8: lays out up to four pattern current fields, DRAGA0.AUX to
// DRAGA3.AUX, as panels of one drawing and writes it as straight segments
// into CRTEZ.AUX. Panel 1 belongs to DRAGA0.AUX, the field from fixed
// fluxes; without it panel 1 stays empty and OPASKA.AUX holds two lines of
// text for it. DRAGA1.AUX to DRAGA3.AUX, those that exist, take the next
// free panels in the order of their numbers. SKELDA8 asks nothing; a console
// line, "progressing" and a few dots, shows that it works.
#include <cstdint>
#include <string>

#include "current_field.hpp"
#include "izvor.hpp"
#include "panel.hpp"
#include "progress.hpp"
#include "suite.hpp"

using namespace suite;
using skelda8::PROGRESS;

namespace {

GridArray<std::int32_t, 1> KODE;  // knot codes of IZVOR.AUX
field::WetMask WET;
field::Velocity VEL;              // the field of the panel being drawn

const std::string CRTEZ = "CRTEZ.AUX";
const std::string OPASKA = "OPASKA.AUX";

// The two lines of text that stand in the empty panel 1, in the upper left
// part of the window.
void write_missing_field_note() {
  const std::int32_t Q = suite::div(mul(3, GRIDDIM.NCOLS), 4);
  const float D = static_cast<float>(GRIDDIM.NCOLS) / 20.0f;
  OutputFile note = OutputFile::create_new(OPASKA);
  write(note, "(2I4,2X,A20)",
        {std::int32_t{2}, trunc_int(static_cast<float>(Q) + 3.0f * D),
         "There is no currnet "});
  write(note, "(2I4,2X,A20)",
        {std::int32_t{2}, trunc_int(static_cast<float>(Q) + D),
         "from  fixed  fluxes "});
  note.close();
}

}  // namespace

int main() {
  set_program_name("SKELDA8");

  // 1. The progress counter of the whole run.
  std::int32_t KCALL = 0;
  std::int32_t KSTEP = 6;

  // 2. The grid and its mosaic of knots; the wet knots are the same for
  // every panel.
  InputFile grid = izvor::open();
  izvor::Header header;
  izvor::read_header_or_fail(grid, header);
  izvor::set_grid(header);
  izvor::skip_integer_list_or_fail(grid);
  izvor::read_knot_codes_or_fail(grid, KODE);
  grid.close();
  field::mark_wet(KODE, WET);

  // 3. The drawing: its title and its window, 0..NROWS+2 by 0..NCOLS+2.
  OutputFile crtez = OutputFile::create_new(CRTEZ);
  // A fatal error on the way leaves the panels drawn so far.
  crtez.keep_records_on_fatal_error();
  write(crtez, "(A25)", {"PATTERN CURRENT FIELDS   "});
  write(crtez, "(4F7.2,2E12.4)",
        {0.0f, 0.0f, static_cast<float>(add(GRIDDIM.NROWS, 2)),
         static_cast<float>(add(GRIDDIM.NCOLS, 2)), 1.0f, 1.0f});

  // 4. One panel per field file: DRAGA0.AUX always owns panel 1.
  std::int32_t NPANEL = 0;
  for (std::int32_t K = 0; K <= 3; ++K) {
    const std::string name = "DRAGA" + std::to_string(K) + ".AUX";
    if (K == 0) {
      NPANEL = add(NPANEL, 1);
      if (!file_exists(name)) {
        write_missing_field_note();
        continue;
      }
    } else {
      if (!file_exists(name)) continue;
      NPANEL = add(NPANEL, 1);
    }
    InputFile draga = InputFile::open(name);
    for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I) {
      PROGRESS(KCALL, KSTEP);
      field::read_row_or_fail(draga, VEL, I);
    }
    draga.close();
    skelda8::draw_panel(crtez, NPANEL, VEL, WET, KCALL, KSTEP);
  }

  // 5.
  crtez.close();
  end_program(0);
}
