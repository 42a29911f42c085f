/*
 * Spreads a flow over the knots of a boundary part. Counting the open neighbours of each end knot
 * gives its exclusion count, the two counts fix where the profile rises, and a field value set on
 * a part knot can then be carried to the knots beside it.
 */
#include "part_profile.hpp"

#include <cmath>

namespace suite {

void PROFIL(std::int32_t N, std::int32_t MODE, const EndCounts& IE,
            ProfileArray& P) {
  P(1) = 0.0f;
  P(N) = 1.0f;
  // For N = 10 and one excluded knot at each end, M is 8: the loop below fills P(2) to P(9) in 7
  // equal steps of X.
  const std::int32_t M = sub(sub(N, IE(2)), IE(1));
  if (M <= 1) {
    // No span to rise over (the step would divide by M-1 = 0).
    for (std::int32_t L = 2; L < N; ++L) P(L) = 0.0f;
    return;
  }
  const float steps = static_cast<float>(sub(M, 1));
  float D;
  if (MODE == 2)
    D = PI / steps;
  else if (MODE == 3)
    D = 2.0f * PI / steps;
  else
    D = 1.0f / steps;
  for (std::int32_t L = 1; L <= M; ++L) {
    const float X = static_cast<float>(sub(L, 1)) * D;
    const std::int32_t K = add(IE(1), L);
    if (MODE == 2)
      P(K) = 0.5f * (1.0f - std::cos(X));
    else if (MODE == 3)
      P(K) = std::sin(X);
    else
      P(K) = X;
  }
}

std::int32_t open_boundary_neighbours(const KnotArray& kg, Knot k) {
  std::int32_t count = 0;
  for (std::int32_t DI = -1; DI <= 1; ++DI)
    for (std::int32_t DJ = -1; DJ <= 1; ++DJ) {
      // Without this skip a code-3 knot would count itself, and its exclusion count could come out
      // one too low.
      if (DI == 0 && DJ == 0) continue;
      const Knot n{add(k.row, DI), add(k.col, DJ)};
      if (in_grid(n) && kg.code(n) == 3) count = add(count, 1);
    }
  return count;
}

std::int32_t exclusion_count(std::int32_t open_neighbours) {
  const std::int32_t IE = sub(2, open_neighbours);
  return IE < 0 ? 0 : IE;
}

void copy_to_side_knots(GridArray<float, 1>& FIELD, Knot k,
                        bool across_columns) {
  const float value = FIELD(IND1(k.row, k.col));
  const Knot sides[2] = {
      across_columns ? Knot{k.row, add(k.col, 1)} : Knot{add(k.row, 1), k.col},
      across_columns ? Knot{k.row, sub(k.col, 1)} : Knot{sub(k.row, 1), k.col}};
  for (const Knot& s : sides)
    if (in_grid(s)) FIELD(IND1(s.row, s.col)) = value;
}

}  // namespace suite
