// Current field files (DRAGA.AUX, DRAGA0.AUX .. DRAGA3.AUX) and what the
// figure programs derive from a field: the wet knots, the mean speed and the
// scale that turns field components into plot lengths.
//
// A field file has no header; its grid is the grid of IZVOR.AUX. For every
// grid row I = 1..NROWS it holds the x-components vx of (I,1..NCOLS) in
// (10E8.2), then the y-components vy of the same knots in (10E8.2) starting
// on a new line. A reader takes exactly NROWS such pairs and ignores the rest.
#pragma once

#include <cstdint>

#include "grid.hpp"
#include "records.hpp"

namespace suite::field {

// Layer 1 (IND1) vx, layer 2 (IND2) vy of every knot, wet or not.
using Velocity = GridArray<float, 2>;
// 1 at a wet knot (a non-zero knot code), 0 elsewhere.
using WetMask = GridArray<std::int32_t, 1>;

// Grid row I of the field: one (10E8.2) read of vx into layer 1, then one of
// vy into layer 2. GRIDDIM must be set.
ReadStatus read_row(RecordSource& source, Velocity& vel, std::int32_t I);
// Without branches: a file too short or a malformed number is fatal.
void read_row_or_fail(RecordSource& source, Velocity& vel, std::int32_t I);
// All grid rows in order, without branches.
void read_field_or_fail(RecordSource& source, Velocity& vel);

// WET from the knot codes of layer 1 of a knot array.
template <class T, std::size_t N>
void mark_wet(const Array<T, N>& codes, WetMask& wet) {
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k)
    wet(k) = codes(k) != 0 ? 1 : 0;
}

struct Scale {
  float UMEAN = 0.0f;   // mean speed over the wet knots
  float VSCALE = 0.0f;  // field component times VSCALE is a plot length
};

// The mean of sqrt(vx^2 + vy^2) over the wet knots in row order, summed in
// single precision (0 without a wet knot), and VSCALE = 0.5/UMEAN, so that
// a vector of mean speed is 0.5 plot units long; below 1.0E-4 VSCALE is
// UMEAN itself and every vector shrinks to a point.
Scale mean_speed_scale(const Velocity& vel, const WetMask& wet);

}  // namespace suite::field
