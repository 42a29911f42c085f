#include "chain.hpp"

#include <cmath>
#include <utility>

#include "mosaic_check.hpp"
#include "reports.hpp"
#include "walk.hpp"

namespace suite::balflow {

void FLOWPROF(std::int32_t N, std::int32_t KIND, const EndCounts& IE,
              ProfileArray& P, float R) {
  if (KIND != 3) {
    PROFIL(N, KIND == 2 ? 2 : 1, IE, P);
    return;
  }
  const std::int32_t M = sub(sub(N, IE(2)), IE(1));
  P(1) = 0.0f;
  P(N) = 0.0f;
  if (M <= 1) {
    // No wave to lay (the step would divide by M-1 = 0).
    for (std::int32_t L = 2; L < N; ++L) P(L) = 0.0f;
    if (M == 1) P(add(IE(1), 1)) = 1.0f + R;
    return;
  }
  const float D = 2.0f * PI / static_cast<float>(sub(M, 1));
  for (std::int32_t L = 1; L <= M; ++L)
    P(add(IE(1), L)) = std::cos(static_cast<float>(sub(L, 1)) * D) + R;
}

namespace {

// The exclusion count of an end knot of the part; an end knot without any
// code-3 neighbour ends the run with its report.
std::int32_t end_count(const BalflowRun& run, Knot end_knot) {
  const std::int32_t open = open_boundary_neighbours(run.kg, end_knot);
  if (open == 0) report_end_knot(run, end_knot);
  return exclusion_count(open);
}

// The part's knots from its start knot take P(L)*FLOW + S1, and so do the
// two knots beside each.
void lay_part(BalflowRun& run, const OpenPart& p, std::int32_t N, float S1) {
  const bool across_columns = p.PSTEP != 0 && p.PDROW != 0;
  for (std::int32_t L = 1; L <= N; ++L) {
    const Knot k = part_knot(p, sub(L, 1));
    run.FIELD(IND1(k.row, k.col)) = run.P(L) * p.FLOW + S1;
    copy_to_side_knots(run.FIELD, k, across_columns);
  }
}

// The walked coast and the knots beside it that are neither coastal nor
// open boundary carry the running flow.
void lay_band(BalflowRun& run, float S2) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      if (run.kg.mark(I, J) == 0) continue;
      run.FIELD(IND1(I, J)) = S2;
      for (std::int32_t DI = -1; DI <= 1; ++DI)
        for (std::int32_t DJ = -1; DJ <= 1; ++DJ) {
          if (DI == 0 && DJ == 0) continue;
          const std::int32_t r = add(I, DI);
          const std::int32_t c = add(J, DJ);
          if (!in_grid(r, c)) continue;
          const std::int32_t code = run.kg.code(r, c);
          if (code != 2 && code != 3) run.FIELD(IND1(r, c)) = S2;
        }
    }
}

// The chain enters the part at its end knot: start and end change places
// and the step its sign; the direction stays.
void reverse(OpenPart& p) {
  std::swap(p.PSROW, p.PEROW);
  std::swap(p.PSCOL, p.PECOL);
  p.PSTEP = sub(0, p.PSTEP);
}

}  // namespace

void chain_parts(BalflowRun& run) {
  float S2 = 0.0f;
  BalflowChain chain;
  chain.K = 1;
  // The parts laid so far. Only the last step may lead to one of them
  // (normally back to part 1): earlier, a part met again would be laid
  // twice and another part never.
  Array<bool, MAX_PARTS> laid;
  for (std::int32_t step = 1; step <= run.parts.NPARTS; ++step) {
    const bool last_step = step == run.parts.NPARTS;
    const std::int32_t K = chain.K;
    const OpenPart& p = run.parts.part(K);
    // 1. The running flow before and after the part.
    const float S1 = S2;
    if (p.KIND < 3) S2 = S2 + p.FLOW;
    // 2. Both end knots on the open boundary.
    EndCounts IE;
    IE(1) = end_count(run, p.start());
    IE(2) = end_count(run, p.end());
    // 3, 4. The profile and the part's knots.
    const std::int32_t N = add(p.PNSTEP, 1);
    FLOWPROF(N, p.KIND, IE, run.P, p.KIND == 3 ? -1.0f : 0.0f);
    lay_part(run, p, N, S1);
    laid(K) = true;
    // 5. A lone part (of kind 3) is the whole chain.
    if (run.parts.NPARTS == 1) break;
    // 6. The next part, where the open boundary goes on or over the coast.
    const Knot E = p.end();
    Knot meeting;
    if (IE(2) <= 0) {
      const std::int32_t next = part_meeting(run.parts, K, E);
      if (next == 0 || (!last_step && laid(next))) report_end_points(run, E);
      chain.K = next;
      meeting = E;
    } else {
      run.kg.fill_layer(3, 0);
      run.kg.set_mark(E, 1);
      const WalkRules rules = balflow_walk_rules(run.kg, run.parts, chain);
      const WalkOutcome out = coastline_walk(run.kg, E, rules);
      if (out.result != WalkResult::success) {
        say_not_connected();
        report_walk(run, chain.K);
      }
      // The coast led back to a part already laid: the parts do not chain
      // round the basin from this end knot.
      if (!last_step && laid(chain.K)) {
        say_not_connected();
        report_walk(run, K);
      }
      meeting = chain.meeting;
      lay_band(run, S2);
    }
    // 7. Entered at its end knot, the next part is reversed.
    OpenPart& next = run.parts.part(chain.K);
    if (meeting != next.start()) reverse(next);
  }
}

}  // namespace suite::balflow
