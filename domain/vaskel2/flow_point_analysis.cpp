// The analysis around each flow point: the coastal neighbours, the start
// knot (flow point 1), the numerical knots on the ring, the anchor knot and
// the midpoint knot.
#include "analysis.hpp"
#include "vaskel2_steps.hpp"

namespace suite::vaskel2 {

std::int32_t analyse_flow_point(Vaskel2Run& run, std::int32_t k) {
  KnotArray& kg = run.kg;
  const Knot point = run.flows.point(k).knot();
  kg.set_mark(point, MARK);

  KnotList list;
  neighbour_list(kg, point, CoastRule::code2_only, list);
  if (list.size() < 3) return ERR_NOT_SURROUNDED;
  if (k == 1) {
    run.S = list(list.size());
    kg.set_mark(run.S, MARK);
  }

  KnotList ring;
  ring_list(kg, point, ring, "ADJUST.AUX");
  if (ring.empty()) return ERR_NO_NUMERICAL;
  const Knot anchor = anchor_knot(ring, point);
  run.anchor(k) = anchor;
  kg.set_mark(anchor, MARK);

  const Knot mid = midpoint_knot(point, anchor);
  if (is_numerical(kg, mid)) return ERR_NUMERICAL_MID;
  run.midpoint(k) = mid;
  kg.set_mark(mid, MARK);
  return 0;
}

}  // namespace suite::vaskel2
