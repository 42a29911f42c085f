// The flow along an open-boundary part: the 32-bit PI of the profiles, the
// half-cosine profile PROFIL of VASKEL1, the exclusion counts of a part's end
// knots and the side knots beside each part knot. Shared by the programs
// that spread a flow over a part (VASKEL1, BALFLOW).
#pragma once

#include <bit>
#include <cstdint>

#include "domain_records.hpp"

namespace suite {

// The 32-bit PI of the profiles (3.1415925), one unit in the last place
// below the float nearest to pi.
inline const float PI = std::bit_cast<float>(std::uint32_t{0x40490FDAu});

// Room for the profile of a part, one value per knot of the part.
using ProfileArray = Array<float, 5000>;

// Exclusion counts of the two ends: IE(1) for knot 1, IE(2) for knot N.
using EndCounts = Array<std::int32_t, 2>;

// PROFIL: P(1) = 0, P(N) = 1, and between them a middle span of
// M = N - IE(2) - IE(1) knots, beginning after the first IE(1) knots, that
// rises from 0 to 1: half a cosine wave for MODE 2, a full sine for MODE 3,
// a straight line for any other MODE. The excluded knots keep the value of
// their end; a count of 0 lets the span overwrite P(1) or P(N).
// A middle span of one knot or less has nothing to rise over: every knot but
// the last then takes 0 and the last keeps 1.
void PROFIL(std::int32_t N, std::int32_t MODE, const EndCounts& IE,
            ProfileArray& P);

// The number of open-boundary knots (code 3) among the eight neighbours of
// a knot; neighbours outside the grid have no code and do not count.
std::int32_t open_boundary_neighbours(const KnotArray& kg, Knot k);

// The exclusion count of an end knot with that many code-3 neighbours:
// 2 minus the count, so 1 where the open boundary ends at the knot and 0
// where it goes on beyond it. Three or more code-3 neighbours give 0, not a
// negative count: the span then still lies within the part.
std::int32_t exclusion_count(std::int32_t open_neighbours);

// The two knots beside a part knot take its field value: across_columns
// gives first (row, column+1), then (row, column-1); otherwise first
// (row+1, column), then (row-1, column). A side knot outside the grid has
// no field value and is left out.
void copy_to_side_knots(GridArray<float, 1>& FIELD, Knot k,
                        bool across_columns);

}  // namespace suite
