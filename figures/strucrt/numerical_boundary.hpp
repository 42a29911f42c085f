// STRUCRT's numerical boundary: the outline of the wet part of the grid and
// the extra polylines of OPIER.AUX, drawn by tracing the knots that end the
// links.
//
// Links come from the wet edges (sides of mixed cells between two wet
// knots), then from OPIER.AUX: free-format records I J K naming a knot and a
// line number; consecutive records with equal K form one polyline, each
// later point adding a link from the polyline's first point to itself. At
// most 1000 records are read and every knot named must lie in the grid.
// The link table holds 2500 links; one more ends the program with
// " Too small arays" (status 0).
#pragma once

#include <cstdint>

#include "checked.hpp"
#include "current_field.hpp"
#include "plotfile.hpp"

namespace strucrt {

inline constexpr int MAX_LINKS = 2500;
inline constexpr int MAX_OPIER_RECORDS = 1000;

struct Link {
  std::int16_t I1 = 0, J1 = 0;  // first end knot (row, column)
  std::int16_t I2 = 0, J2 = 0;  // second end knot
};

// The links of the numerical boundary, at most MAX_LINKS.
class LinkTable {
 public:
  // False, and nothing added, when the table is full.
  bool add(std::int32_t I1, std::int32_t J1, std::int32_t I2, std::int32_t J2);
  std::int32_t size() const { return NLINK; }
  const Link& operator[](std::int32_t k) const { return LINKS(k); }

 private:
  suite::Array<Link, MAX_LINKS> LINKS;
  std::int32_t NLINK = 0;
};

// The question, the links, the marks and the tracing into the plot file.
void draw_numerical_boundary(suite::figures::PlotFile& plot,
                             const suite::field::WetMask& WET);

}  // namespace strucrt
