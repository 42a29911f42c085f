// VASKEL0: estimates the characteristic length of the chosen region from the
// mosaic of knots in IZVOR.AUX, lets the user agree or type another length,
// and starts the basin parameter file TEMEL1.AUX (flag 0).
//
// The length comes from two numberings of the knots: the interior knots row
// by row and all knots column by column. Their bandwidths NB1 and NB2 (the
// largest label difference between neighbouring knots) give the length in
// grid steps, NC = (NB1 + NB2 - 2)/2, and the split T1 : T2 = NB1 : NB2 of
// XL = NC/4.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "izvor.hpp"
#include "numbering.hpp"
#include "suite.hpp"

using namespace suite;
using vaskel0::KnotArray;

namespace {
KnotArray KG;  // layer 1 knot codes, layer 2 labels of the current numbering

std::string shown(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
}

int main() {
  set_program_name("VASKEL0");

  // The grid file. Without it, or with an unreadable header, there is
  // nothing to estimate: end without a word and without TEMEL1.AUX.
  std::optional<InputFile> grid = izvor::try_open();
  if (!grid) end_program(0);
  izvor::Header header;
  if (izvor::read_header(*grid, header) != ReadStatus::ok) end_program(0);
  izvor::set_grid(header);
  const float DX = izvor::grid_step(header);

  // The integer list is of no use here; the mosaic goes into layer 1.
  izvor::skip_integer_list_or_fail(*grid);
  izvor::read_knot_codes_or_fail(*grid, KG);
  grid->close();

  // The two numberings and their bandwidths.
  vaskel0::number_interior_by_rows(KG);
  const std::int32_t NB1 = vaskel0::bandwidth(KG);
  vaskel0::number_all_by_columns(KG);
  const std::int32_t NB2 = vaskel0::bandwidth(KG);

  // With no two neighbouring knots the ratio NB1/NB2 is 0/0: no length.
  if (NB2 == 0)
    fatal(Fault::bad_input,
          "no two knots of the mosaic are neighbours, so the characteristic "
          "length cannot be estimated",
          "number the knots", izvor::FILE_NAME);

  float RB = static_cast<float>(NB1) / static_cast<float>(NB2);
  const std::int32_t NC = suite::div(sub(add(NB1, NB2), 2), 2);
  float XL = static_cast<float>(NC) * 0.25f;
  const float YKM = DX * XL * 4.0f;

  // The proposal and the user's answer.
  say("(/)");
  say("(' To proceed, the characteristic length of',F8.2,' km')", {YKM});
  say("(' of the chosen region will be used.',/,/)");
  say("(' Enter Y/N if you agree/disagree: ',$)");
  const char answer = read_answer();
  say("(/)");
  if (answer != 'Y' && answer != 'y') {
    say("(' Enter the characteristic length of the chosen region (km) :',$)");
    float LEN = 0.0f;
    read_free_or_fail(console(), {LEN});
    say("(/)");
    XL = LEN * 0.25f / DX;
    RB = 1.0f;
    // A grid without extent (XMAX = XMIN) has no step to count the length
    // in: the parameters would be written as asterisks.
    if (!std::isfinite(XL))
      fatal(Fault::bad_input,
            "the typed length of " + shown(LEN) +
                " km cannot be counted in grid steps of " + shown(DX) +
                " km (XMIN and XMAX of the grid header)",
            "convert the typed length", izvor::FILE_NAME);
  }

  // Split of XL in the ratio RB : 1, and the new basin parameter file.
  const float S = RB + 1.0f;
  const float T1 = RB * XL / S;
  const float T2 = XL / S;
  OutputFile temel = OutputFile::create_new("TEMEL1.AUX");
  write(temel, "(3E15.4,I4)", {T1, T2, XL, std::int32_t{0}});
  temel.close();

  end_program(0);
}
