// The links of the numerical boundary in MOSAIC.AUX, written outside the
// system: one record (4I3) per link, I J K L, the first knot (row I,
// column J) and the second knot (row K, column L). A link marks its two
// knots only; the tracing decides from the marks which knots are joined.
#pragma once

#include <cstdint>
#include <string_view>

#include "grid.hpp"
#include "records.hpp"

namespace suite::koncrt {

inline constexpr std::string_view MOSAIC_FILE = "MOSAIC.AUX";
inline constexpr std::int32_t MAX_LINKS = 2000;

// The knot marks: 1 marked, 0 not, one per knot in the layout of IND1.
using KnotMarks = GridArray<std::int16_t, 1>;

// Marks the knots of up to 2000 links read from `mosaic`; the end of the
// file ends the list earlier. A malformed number is fatal, and so is a knot
// outside the grid of GRIDDIM (a blank field reads as 0).
void mark_links(RecordSource& mosaic, KnotMarks& BMARK);

}  // namespace suite::koncrt
