// The natural boundary of the basin drawn over the grid: the coastline
// polylines of GRANICA.AUX and up to five piers of PIER.AUX, after the
// user's consent.
//
//   GRANICA.AUX  free format X1 Y1 X2 Y2 K per segment, in grid values;
//                consecutive records with equal K continue one polyline
//                from where the pen stands; at most 1000 records are read.
//   PIER.AUX     free format X1 Y1 X2 Y2 per pier, in kilometres of the
//                grid header; at most 5 records are read.
//
// Either file may be missing: that part is simply not drawn.
#pragma once

#include "plotfile.hpp"

namespace suite::figures {

inline constexpr int MAX_COAST_RECORDS = 1000;
inline constexpr int MAX_PIERS = 5;

// The question, then the coastline and the piers as move and draw records.
// XMIN, YMIN and the grid step DX place the piers on the grid.
void draw_natural_boundary(PlotFile& plot, float XMIN, float YMIN, float DX);

}  // namespace suite::figures
