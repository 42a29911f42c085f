/*
 * Turns the grid outline and the wet knots' velocities into pen records, each line started by a
 * move and continued by draws, with the global GRIDDIM, set beforehand, giving the extent.
 */
#include "vectors.hpp"

#include "grid.hpp"

namespace strucrt {

using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using suite::figures::knot_coord;

void draw_frame(suite::figures::PlotFile& plot) {
  const float X1 = 1.0f, Y1 = 1.0f;
  const float X2 = knot_coord(GRIDDIM.NROWS);
  // Rows run along X and columns along Y, so NCOLS sets the height.
  const float Y2 = knot_coord(GRIDDIM.NCOLS);
  plot.move(X1, Y1);
  plot.draw(X2, Y1);
  plot.draw(X2, Y2);
  plot.draw(X1, Y2);
  plot.draw(X1, Y1);
}

void draw_vectors(suite::figures::PlotFile& plot, const suite::field::Velocity& VEL,
                  const suite::field::WetMask& WET, float VSCALE) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      if (WET(IND1(I, J)) != 1) continue;
      const float X0 = knot_coord(I);
      const float Y0 = knot_coord(J);
      plot.move(X0, Y0);
      plot.draw(X0 + VEL(IND1(I, J)) * VSCALE, Y0 + VEL(IND2(I, J)) * VSCALE);
    }
}

}  // namespace strucrt
