// The distribution of a flow point's flux: over the band the approach left
// in layer 3, and along its part with a half-cosine profile that falls from
// the whole flux at the chosen end to nothing at the other end, every part
// knot's value copied to the knots beside it.
#include "flow_steps.hpp"

namespace suite::vaskel1 {

namespace {

// The exclusion counts of the part's ends, IE(1) for the chosen end; an end
// knot without any open-boundary neighbour ends the run with its report.
EndCounts end_counts(Vaskel1Run& run, const Approach& a) {
  const OpenPart& p = run.parts.part(a.NPT);
  const std::int32_t at_start = open_boundary_neighbours(run.kg, p.start());
  if (at_start == 0) report_end_knot(run, p.start());
  const std::int32_t at_end = open_boundary_neighbours(run.kg, p.end());
  if (at_end == 0) report_end_knot(run, p.end());
  const std::int32_t IE_start = exclusion_count(at_start);
  const std::int32_t IE_end = exclusion_count(at_end);
  EndCounts IE;
  IE(1) = a.end == PartEnd::start_knot ? IE_start : IE_end;
  IE(2) = a.end == PartEnd::start_knot ? IE_end : IE_start;
  return IE;
}

float& field_at(Vaskel1Run& run, Knot k) {
  return run.FIELD(IND1(k.row, k.col));
}

}  // namespace

Knot part_knot(const OpenPart& p, const Approach& a, std::int32_t L) {
  const std::int32_t steps = mul(sub(L, 1), a.SSTEP);
  return {add(a.R0.row, mul(p.PDROW, steps)),
          add(a.R0.col, mul(p.PDCOL, steps))};
}

void distribute_flux(Vaskel1Run& run, std::int32_t KF, Approach& a) {
  const bool inflow = run.LINFLOW && KF == 1;
  // 1. Both ends must lie on the open boundary.
  EndCounts IE = end_counts(run, a);
  // 2.
  const OpenPart& p = run.parts.part(a.NPT);
  const std::int32_t N = add(p.PNSTEP, 1);
  // 3. A continuous inflow whose walk passed its reference knot comes from
  //    the other end of the part instead; once: should the second walk pass
  //    the reference knot too, it is kept.
  if (inflow && run.kg.mark(run.REFROW, run.REFCOL) != 0) {
    run.kg.fill_layer(3, 0);
    set_end(p, a.end == PartEnd::start_knot ? PartEnd::end_knot
                                            : PartEnd::start_knot,
            a);
    if (!walk_band(run, KF, a)) report_flow_point(run, KF, a.NPT, 2);
    IE = end_counts(run, a);
  }
  FlowPoint& f = run.flows.point(KF);
  // 4. The inflow field lies outside the band.
  if (inflow)
    for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
      for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
        if (run.kg.mark(I, J) == 0)
          run.FIELD(IND1(I, J)) =
              static_cast<float>(f.FSIGN) * run.INFIELD(IND1(I, J));
  // 5.
  ProfileArray P;
  PROFIL(N, 2, IE, P);
  // 6. The band carries the whole flux.
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
      if (run.kg.mark(I, J) != 0) run.FIELD(IND1(I, J)) += f.FLUX;
  // 7. The share of each part knot.
  for (std::int32_t L = 1; L <= N; ++L) P(L) = (1.0f - P(L)) * f.FLUX;
  // 8. Unmarked part knots take their share and pass it to their sides.
  const bool across_columns = p.PDROW != 0;
  for (std::int32_t L = 1; L <= N; ++L) {
    const Knot k = part_knot(p, a, L);
    if (run.kg.mark(k) != 0) continue;
    field_at(run, k) += P(L);
    copy_to_side_knots(run.FIELD, k, across_columns);
  }
  // 9.
  run.kg.fill_layer(3, 0);
}

}  // namespace suite::vaskel1
