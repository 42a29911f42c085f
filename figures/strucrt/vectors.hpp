// The frame round the grid and the current vectors of STRUCRT's figure.
#pragma once

#include "current_field.hpp"
#include "plotfile.hpp"

namespace strucrt {

// A move to (1, 1) and draws round the plot positions of the corner knots
// (1,1), (NROWS,1), (NROWS,NCOLS), (1,NCOLS) back to (1,1).
void draw_frame(suite::figures::PlotFile& plot);

// For every wet knot in row order a move to its plot position (X0, Y0) and a
// draw to (X0 + vx*VSCALE, Y0 + vy*VSCALE). No head, no clipping.
void draw_vectors(suite::figures::PlotFile& plot, const suite::field::Velocity& VEL,
                  const suite::field::WetMask& WET, float VSCALE);

}  // namespace strucrt
