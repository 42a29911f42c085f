// The tables of one VASKEL1 run, filled by the first half of the run (the
// input files and the numerical-knot marking) and worked on by the flow
// points, the distribution of their fluxes and the outputs.
#pragma once

#include <cstdint>

#include "domain_records.hpp"

namespace suite {

struct Vaskel1Run {
  // KG: layer 1 the mosaic of ADJUST.AUX, layer 2 the numerical-knot marks,
  // layer 3 the walk marks (0 everywhere when the flow points start).
  KnotArray kg;
  // Parts of REST.AUX, their end knots computed (PEROW, PECOL); the start
  // and end knots of every part a flow point names lie in the grid.
  PartTable parts;
  // Flow points 1..NFLOW; with a continuous inflow it is flow point 1
  // (FLUX = -INFLUX, FPART = 1, FSIGN = -1), the ADJUST.AUX points follow.
  // Every FROW, FCOL lies in the grid and every FPART in 1..NPARTS.
  FlowTable flows;
  std::int32_t NFADJ = 0;   // flow-point records read from ADJUST.AUX
  bool LINFLOW = false;     // FLOWCON.AUX exists
  std::int32_t REFROW = 0;  // FLOWCON.AUX reference knot (in the grid)
  std::int32_t REFCOL = 0;
  float INFLUX = 0.0f;
  // The boundary field (0.0 at the start) and the FLOWCON.AUX field
  // (read when LINFLOW), one real per knot at IND1 positions.
  GridArray<float, 1> FIELD;
  GridArray<float, 1> INFIELD;
  bool LOPIER = false;      // OPIER.AUX could be opened
};

}  // namespace suite
