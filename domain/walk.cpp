#include "walk.hpp"

#include <limits>

#include "console.hpp"

namespace suite {

namespace {

inline constexpr Knot SENTINEL{-1, -1};

bool within(std::int32_t v, std::int32_t lo, std::int32_t hi) {
  return v >= lo && v <= hi;
}

}  // namespace

WalkOutcome coastline_walk(KnotArray& kg, Knot start, const WalkRules& rules) {
  // QROW, QCOL: 20 branch entries and the sentinel slot; CROW, CCOL.
  Array<Knot, WALK_QUEUE + 1> Q;
  Array<Knot, WALK_CANDIDATES> CAND;
  std::int32_t NQUEUE = 0;
  std::int32_t NREAD = 0;
  bool LSENT = false;
  Knot cur = start;

  WalkOutcome out;
  auto finish = [&](WalkResult r, std::int32_t ISTEP) {
    out.result = r;
    out.NQUEUE = NQUEUE;
    out.NREAD = NREAD;
    out.ISTEP = ISTEP;
    out.current = cur;
    return out;
  };

  for (;;) {  // one phase per allowance of steps
    bool restart = false;
    for (std::int32_t ISTEP = 1; ISTEP <= WALK_STEPS; ++ISTEP) {
      // 1. The sentinel has been read: the exploration is complete.
      if (LSENT && cur.row == -1) return finish(WalkResult::success, ISTEP);
      // 2. The program's own work at the second step of a phase.
      if (ISTEP == 2 && rules.at_step_two) rules.at_step_two();
      // 3. The neighbours in the fixed order; the target test comes first.
      const Knot around[4] = {{sub(cur.row, 1), cur.col},
                              {cur.row, sub(cur.col, 1)},
                              {cur.row, add(cur.col, 1)},
                              {add(cur.row, 1), cur.col}};
      std::int32_t NCAND = 0;
      bool reached = false;
      for (const Knot& n : around) {
        if (rules.is_target(n)) {
          reached = true;
          ++out.reached;
          if (rules.on_reach) rules.on_reach(n);
          break;
        }
        if (!in_grid(n)) continue;
        if (within(kg.mark(n), rules.skip_min, rules.skip_max)) continue;
        if (!within(kg.code(n), rules.code_min, rules.code_max)) continue;
        NCAND = add(NCAND, 1);
        CAND(NCAND) = n;
      }
      if (reached) {
        // Reached with nothing waiting: done. Otherwise the waiting branches
        // are explored behind a sentinel, from the entry read last.
        if (NREAD == NQUEUE) return finish(WalkResult::success, ISTEP);
        if (NQUEUE < WALK_QUEUE + 1) {
          NQUEUE = add(NQUEUE, 1);
          Q(NQUEUE) = SENTINEL;
        }  // else the sentinel in the last slot, still unread, ends the walk
        LSENT = true;
        if (NREAD == 0) NREAD = 1;
        cur = Q(NREAD);
        restart = true;
        break;
      }
      // 4. One queue entry per candidate beyond the first, while room lasts.
      for (std::int32_t k = 2; k <= NCAND; ++k)
        if (NQUEUE < WALK_QUEUE) {
          NQUEUE = add(NQUEUE, 1);
          Q(NQUEUE) = cur;
        }
      // 5. Step on the first candidate.
      if (NCAND >= 1) {
        cur = CAND(1);
        kg.set_mark(cur, rules.mark);
        continue;
      }
      // 6. Dead end: back to the oldest unread entry.
      if (NREAD < NQUEUE) {
        NREAD = add(NREAD, 1);
        cur = Q(NREAD);
        ++out.reads;
        if (rules.progress) rules.progress();
        continue;
      }
      // 7. Nothing left to try.
      return finish(WalkResult::branches_exhausted, ISTEP);
    }
    if (!restart) return finish(WalkResult::steps_exhausted, WALK_STEPS);
  }
}

void say_traying_to_connect() {
  say(R"L((/,1X,"Traying to connect boundary points."))L");
}

void say_trying_to_connect() {
  say(R"L((/,1X,"Trying to connect boundary points"))L");
}

void say_not_connected() {
  say(R"L((/," Points of the open boundary and flow points are not"))L");
  say(R"L((" connected by the basin boundary around both sides."))L");
}

WalkRules vaskel1_walk_rules(KnotArray& kg, Knot target) {
  WalkRules r;
  r.code_min = 2;
  r.code_max = std::numeric_limits<std::int32_t>::max();
  r.skip_min = 1;
  r.skip_max = 1;
  r.mark = 1;
  r.is_target = [target](Knot n) { return n == target; };
  r.at_step_two = [&kg, target] { kg.set_mark(target, 0); };
  r.progress = say_traying_to_connect;
  return r;
}

WalkRules vaskel2_walk_rules(Knot target) {
  WalkRules r;
  r.code_min = 2;
  r.code_max = 2;
  r.skip_min = 1;
  r.skip_max = 2;
  r.mark = 2;
  r.is_target = [target](Knot n) { return n == target; };
  r.progress = say_traying_to_connect;
  return r;
}

WalkRules balflow_walk_rules(KnotArray& kg, const PartTable& parts,
                             BalflowChain& chain) {
  WalkRules r;
  r.code_min = 2;
  r.code_max = 2;
  r.skip_min = 1;
  r.skip_max = 2;
  r.mark = 2;
  r.is_target = [&parts, &chain](Knot n) {
    return part_meeting(parts, chain.K, n) != 0;
  };
  r.on_reach = [&kg, &parts, &chain](Knot n) {
    chain.K = part_meeting(parts, chain.K, n);
    chain.meeting = n;
    kg.set_mark(n, 1);
  };
  r.progress = say_trying_to_connect;
  return r;
}

}  // namespace suite
