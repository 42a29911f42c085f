// The sense of circulation read from the geometry at flow point 1, and the
// refusal of the run when the grid is too rough to tell it.
#include <string>
#include <string_view>

#include "console.hpp"
#include "files.hpp"
#include "vaskel2_steps.hpp"

namespace suite::vaskel2 {

namespace {

// Cross product of two (row, column) offsets.
std::int32_t cross(Knot a, Knot b) {
  return sub(mul(a.row, b.col), mul(a.col, b.row));
}

Knot offset(Knot from, Knot to) {
  return {sub(to.row, from.row), sub(to.col, from.col)};
}

std::int32_t sense_of(std::int32_t CR) { return CR < 0 ? 1 : -1; }

// A console record of 75 characters: the text filled with blanks.
void say_75(std::string_view text) {
  std::string line(text);
  line.resize(75, ' ');
  say("(A75)", {line});
}

}  // namespace

bool sense_of_circulation(const KnotArray& kg, Knot P1, Knot A1, Knot S,
                          std::int32_t& ISENSE) {
  const Knot V = offset(P1, S);
  const std::int32_t CR = cross(offset(P1, A1), V);
  if (CR != 0) {
    ISENSE = sense_of(CR);
    return true;
  }
  // The anchor lies on the line through S: the water beside flow point 1
  // tells the side instead.
  const Knot around[4] = {{sub(P1.row, 1), P1.col},
                          {P1.row, sub(P1.col, 1)},
                          {P1.row, add(P1.col, 1)},
                          {add(P1.row, 1), P1.col}};
  for (const Knot& n : around) {
    if (!in_grid(n) || kg.code(n) != 1) continue;
    const std::int32_t CW = cross(offset(P1, n), V);
    if (CW == 0) continue;
    ISENSE = sense_of(CW);
    return true;
  }
  return false;
}

void refuse_circulation(const Vaskel2Run& run, std::int32_t NROWS) {
  const FlowPoint& p1 = run.flows.point(1);
  say_75(" The anti clock-wise direction cannot be determined due to the");
  say_75(" roughness of grid. The F-point with the grid coordinates:  ");
  say(R"L((" x=",I4," and y=",I4," must be shifted by one grid step."))L",
      {p1.FROW, p1.FCOL});
  AdjustHeader h;
  {
    InputFile adjust = InputFile::open("ADJUST.AUX");
    h = read_adjust_header(adjust, true);
    adjust.close();
  }
  // The flow point passed its analysis, so the grid has numerical knots and
  // at least five rows: the step is defined.
  const float DX = (h.X2 - h.X1) / static_cast<float>(sub(NROWS, 1));
  say(R"L((" which is equal to ",E9.2," km in the user units."))L", {DX});
  say("(/)");
  say_75(" After adjusting the user file, run OSTRELD with RETRYING!");
  OutputFile lose = OutputFile::create_new("LOSE.AUX");
  write(lose, "(10I4)", {h.NROWS, h.NCOLS});
  lose.close();
  end_program(0);
}

}  // namespace suite::vaskel2
