// STRUCRT's report points and legend: the points of DOPUN1.AUX numbered in
// the plot, the legend of the current's components at each point (after the
// legend-shift dialogue) and a circle at each point.
//
// DOPUN1.AUX: free format; a first value that is ignored, then X Y per point
// (grid coordinates), at most 60 points. A point is labelled at grid value
// (INT(X), INT(Y)), circled at knot (INT(X), INT(Y)) and reports the field at
// knot (NINT(X)+1, NINT(Y)+1), which must lie in the grid.
#pragma once

#include <cstdint>
#include <string>

#include "current_field.hpp"
#include "plotfile.hpp"

namespace strucrt {

inline constexpr int MAX_REPORT_POINTS = 60;

// The label text of point P and the legend line of point P with its
// 12-character component text.
std::string point_label(std::int32_t P);
std::string point_line(std::int32_t P, const std::string& PTEXT);

// The whole step; nothing at all when DOPUN1.AUX cannot be opened. HC is
// the label height in centimetres (for a legend moved to the left).
void draw_report_points(suite::figures::PlotFile& plot,
                        const suite::field::Velocity& VEL, float HC);

}  // namespace strucrt
