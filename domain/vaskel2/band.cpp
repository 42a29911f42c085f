// The walk from the start knot to a flow point, the band around the walked
// coast, its end caps, the flux it carries into the boundary field, and the
// outputs after the last flow point.
#include <vector>

#include "analysis.hpp"
#include "console.hpp"
#include "outputs.hpp"
#include "vaskel2_steps.hpp"
#include "walk.hpp"

namespace suite::vaskel2 {

namespace {

// The console records of a coast that does not connect the flow points; a
// failed walk at a dead end has an empty record before them.
void say_not_connected(bool empty_record_first) {
  if (empty_record_first) say("(/)");
  say(R"L((1X,"Points of the boundary and flow points are not"))L");
  say(R"L((1X,"connected by the basin boundary around both sides."))L");
}

// Cuts the band at the line from the flow point through its anchor; false
// when no walked coastal knot lies on the ring around the point.
bool cap_end(KnotArray& kg, Knot point, Knot anchor) {
  Knot far;
  if (!far_knot(kg, point, CoastRule::code2_only, MARK, far)) return false;
  end_cap(kg, point, anchor, far, MARK2);
  return true;
}

}  // namespace

std::int32_t build_band(Vaskel2Run& run, std::int32_t k) {
  KnotArray& kg = run.kg;
  const Knot P1 = run.flows.point(1).knot();
  const Knot Pk = run.flows.point(k).knot();

  // 1. The fixed marks of flow point 1 (those of k are set by its analysis).
  kg.set_mark(P1, MARK);
  kg.set_mark(run.S, MARK);
  kg.set_mark(run.anchor(1), MARK);
  kg.set_mark(run.midpoint(1), MARK);

  // 2. The walk from S along the coast to flow point k.
  const WalkOutcome walk = coastline_walk(kg, run.S, vaskel2_walk_rules(Pk));
  if (walk.result != WalkResult::success) {
    say_not_connected(walk.result == WalkResult::branches_exhausted);
    return ERR_NOT_CONNECTED;
  }

  // 3, 4. The walked knots join the fixed ones and widen by two knots.
  settle_band(kg);
  widen_band(kg, 2, CoastRule::code2_only);

  // 5. The end caps at flow point 1, then at flow point k.
  if (!cap_end(kg, P1, run.anchor(1)) || !cap_end(kg, Pk, run.anchor(k))) {
    say_not_connected(false);
    return ERR_NOT_CONNECTED;
  }

  // 6. What is marked now is the band.
  settle_band(kg);
  return 0;
}

void add_band_flux(Vaskel2Run& run, std::int32_t k) {
  const float F = run.flows.point(k).FLUX * static_cast<float>(run.ISENSE);
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      float& value = run.FIELD(IND1(I, J));
      value = value + static_cast<float>(run.kg.mark(I, J)) * F;
    }
  run.kg.fill_layer(3, 0);
}

void write_outputs(const Vaskel2Run& run) {
  require_finite_field(run.FIELD, "ADJUST.AUX");
  std::vector<FluxEntry> entries;
  for (std::int32_t i = 1; i <= run.flows.NFLOW; ++i) {
    const FlowPoint& f = run.flows.point(i);
    entries.push_back({f.FROW, f.FCOL, -f.FLUX});
  }
  write_flux_list(entries);
  rewrite_basin_file(run.FIELD);
}

}  // namespace suite::vaskel2
