#include "distribution.hpp"

#include <cmath>

namespace suite::vaskel1 {

void PROFIL(std::int32_t N, std::int32_t MODE, const EndCounts& IE,
            ProfileArray& P) {
  P(1) = 0.0f;
  P(N) = 1.0f;
  const std::int32_t M = sub(sub(N, IE(2)), IE(1));
  if (M <= 1) {
    // A span of one knot would divide by M-1 = 0; the knots keep their ends.
    for (std::int32_t L = 2; L < N; ++L) P(L) = 0.0f;
    return;
  }
  const float steps = static_cast<float>(M - 1);
  float D;
  if (MODE == 2)
    D = PI / steps;
  else if (MODE == 3)
    D = 2.0f * PI / steps;
  else
    D = 1.0f / steps;
  for (std::int32_t L = 1; L <= M; ++L) {
    const float X = static_cast<float>(L - 1) * D;
    const std::int32_t K = add(IE(1), L);
    if (MODE == 2)
      P(K) = 0.5f * (1.0f - std::cos(X));
    else if (MODE == 3)
      P(K) = std::sin(X);
    else
      P(K) = X;
  }
}

}  // namespace suite::vaskel1
