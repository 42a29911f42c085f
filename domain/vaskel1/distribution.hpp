// The flow distribution over an open-boundary part and its profile.
#pragma once

#include <bit>
#include <cstdint>

#include "checked.hpp"

namespace suite::vaskel1 {

// The 32-bit PI of the boundary-flow programs, one unit in the last place
// below the float nearest to pi.
inline const float PI = std::bit_cast<float>(std::uint32_t{0x40490FDAu});

// Room for the profile of a part (one value per knot of the part).
using ProfileArray = Array<float, 5000>;

// Exclusion counts of the two ends: IE(1) for knot 1, IE(2) for knot N.
using EndCounts = Array<std::int32_t, 2>;

// PROFIL: P(1) = 0, P(N) = 1, and between them a middle span of
// M = N - IE(2) - IE(1) knots that rises from 0 to 1: half a cosine wave for
// MODE 2, a full sine for MODE 3, a straight line for any other MODE. The
// first IE(1) and the last IE(2) knots keep the value of their end.
// A middle span of one knot or less has nothing to rise over: every knot but
// the last then takes 0 and the last keeps 1.
void PROFIL(std::int32_t N, std::int32_t MODE, const EndCounts& IE,
            ProfileArray& P);

}  // namespace suite::vaskel1
