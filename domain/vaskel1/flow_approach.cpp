// The approach to a flow point: from the nearer end of its part along the
// coastal boundary to the point, the walked path widened into a band, and
// around an ordinary flow point the band cut to the walked side.
#include <cstdlib>

#include "analysis.hpp"
#include "flow_steps.hpp"
#include "walk.hpp"

namespace suite::vaskel1 {

namespace {

std::int32_t manhattan(Knot a, Knot b) {
  return add(std::abs(sub(a.row, b.row)), std::abs(sub(a.col, b.col)));
}

}  // namespace

Approach choose_end(const Vaskel1Run& run, std::int32_t KF) {
  const FlowPoint& f = run.flows.point(KF);
  Approach a;
  a.NPT = f.FPART;
  const OpenPart& p = run.parts.part(a.NPT);
  a.D1 = manhattan(f.knot(), p.start());
  a.D2 = manhattan(f.knot(), p.end());
  set_end(p, a.D1 <= a.D2 ? PartEnd::start_knot : PartEnd::end_knot, a);
  return a;
}

void set_end(const OpenPart& p, PartEnd end, Approach& a) {
  a.end = end;
  const std::int32_t drow = mul(p.PSTEP, p.PDROW);
  const std::int32_t dcol = mul(p.PSTEP, p.PDCOL);
  if (end == PartEnd::start_knot) {
    a.R0 = p.start();
    a.inner = {add(p.PSROW, drow), add(p.PSCOL, dcol)};
    a.SSTEP = p.PSTEP;
  } else {
    a.R0 = p.end();
    a.inner = {sub(p.PEROW, drow), sub(p.PECOL, dcol)};
    a.SSTEP = sub(0, p.PSTEP);
  }
}

void side_probe(Vaskel1Run& run, std::int32_t KF, const Approach& a) {
  const OpenPart& p = run.parts.part(a.NPT);
  const Knot probe{sub(a.R0.row, mul(a.SSTEP, p.PDCOL)),
                   add(a.R0.col, mul(a.SSTEP, p.PDROW))};
  if (run.kg.code(probe) > 0) {
    FlowPoint& f = run.flows.point(KF);
    f.FLUX = -f.FLUX;
    f.FSIGN = static_cast<std::int8_t>(-f.FSIGN);
  }
}

bool walk_band(Vaskel1Run& run, std::int32_t KF, const Approach& a) {
  const Knot target = run.flows.point(KF).knot();
  // The inner knot lies beyond the part when it has no step; a mark outside
  // the grid is left out.
  run.kg.set_mark(a.inner, MARK);
  run.kg.set_mark(a.R0, MARK);
  run.kg.set_mark(target, MARK);
  side_probe(run, KF, a);
  const WalkOutcome walk =
      coastline_walk(run.kg, a.R0, vaskel1_walk_rules(run.kg, target));
  if (walk.result != WalkResult::success) {
    say_not_connected();
    return false;
  }
  widen_band(run.kg, 1, CoastRule::code2_or_more);
  settle_band(run.kg);
  return true;
}

bool cut_band(Vaskel1Run& run, std::int32_t KF, std::int32_t& ERRIDX) {
  const Knot point = run.flows.point(KF).knot();
  KnotList list;
  neighbour_list(run.kg, point, CoastRule::code2_or_more, list);
  if (list.size() < 3) {
    ERRIDX = 3;
    return false;
  }
  KnotList ring;
  ring_list(run.kg, point, ring, "ADJUST.AUX");
  if (ring.empty()) {
    ERRIDX = 4;
    return false;
  }
  const Knot anchor = anchor_knot(ring, point);
  Knot far;
  if (!far_knot(run.kg, point, CoastRule::code2_or_more, MARK, far)) {
    say_not_connected();
    ERRIDX = 0;
    return false;
  }
  end_cap(run.kg, point, anchor, far, MARK);
  const Knot mid = midpoint_knot(point, anchor);
  if (is_numerical(run.kg, mid)) {
    ERRIDX = -1;
    return false;
  }
  run.kg.set_mark(mid, MARK);
  return true;
}

Approach approach_flow_point(Vaskel1Run& run, std::int32_t KF) {
  Approach a = choose_end(run, KF);
  if (!walk_band(run, KF, a)) report_flow_point(run, KF, a.NPT, 2);
  // The continuous inflow keeps the widened walk as its band.
  if (run.LINFLOW && KF == 1) return a;
  std::int32_t ERRIDX = 0;
  if (!cut_band(run, KF, ERRIDX)) report_flow_point(run, KF, a.NPT, ERRIDX);
  return a;
}

}  // namespace suite::vaskel1
