// The tables of one VASKEL2 run: the domain of ADJUST.AUX, the accepted flow
// points, and what the analysis of the flow points fixes for the walks.
#pragma once

#include <cstdint>

#include "domain_records.hpp"

namespace suite {

struct Vaskel2Run {
  // KG: layer 1 the mosaic of ADJUST.AUX, layer 2 the numerical-knot marks,
  // layer 3 the walk marks (0 between two flow points).
  KnotArray kg;
  // The accepted flow points 1..NFLOW (FROW, FCOL, FLUX as read), each on a
  // knot of code 2 inside the grid. Flow point 1 is where every walk starts.
  FlowTable flows;
  // Sums of FLUX and of its absolute value over the accepted points.
  float QNET = 0.0f;
  float QABS = 0.0f;
  // The boundary field, one real per knot at IND1 positions.
  GridArray<float, 1> FIELD;
  // Per flow point, once analysed: the anchor knot (AROW, ACOL) on the water
  // side and the midpoint knot between the point and its anchor.
  Array<Knot, MAX_FLOW_POINTS> anchor;
  Array<Knot, MAX_FLOW_POINTS> midpoint;
  // The start knot of every walk (IS, JS): the coastal 4-neighbour of flow
  // point 1 found last.
  Knot S;
  // The sense of circulation, +1 or -1, once flow point 2 is reached.
  std::int32_t ISENSE = 0;
  bool LOPIER = false;  // OPIER.AUX could be opened
};

}  // namespace suite
