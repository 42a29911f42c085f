// The isolines of the estimated field: POLUPO.AUX holds the frame of the
// figure and the loose straight segments of the isolines, each tagged with
// its isoline code and the knot it is filed under; the segments of one code
// are joined end to end into chains, each drawn as one line.
//
//   record 1          (4F6.2,I2)    XA YA XB YB: corners of the frame, in
//                                   grid values; the integer is not used
//   one per segment   (3I3,4F6.2)   C I J XA YA XB YB: the code 1..10, the
//                                   knot (row, column), the two ends in
//                                   grid values
//
// The segments come grouped by code in ascending order and, within a code,
// in ascending order of the knot's row; the search for a continuation
// relies on both. At most 5000 segments are read.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "checked.hpp"
#include "records.hpp"

namespace suite::koncrt {

inline constexpr std::string_view POLUPO_FILE = "POLUPO.AUX";
inline constexpr std::int32_t MAX_SEGMENTS = 5000;
inline constexpr std::int32_t MAX_CODE = 10;
// Points of one chain besides the seed's first end.
inline constexpr std::int32_t MAX_CHAIN_POINTS = 5000;

// Record 1, in grid values; a missing or malformed record is fatal.
struct Frame {
  float XA = 0.0f, YA = 0.0f, XB = 0.0f, YB = 0.0f;
};
Frame read_frame(RecordSource& polupo);

// The segment table, filled in file order from index 1.
struct SegmentTable {
  std::int32_t NSEG = 0;
  Array<std::int16_t, MAX_SEGMENTS> SEGC;  // the code; 0 once used in a chain
  Array<std::int16_t, MAX_SEGMENTS> SEGI, SEGJ;
  Array<float, MAX_SEGMENTS> XA, YA, XB, YB;
  Array<std::int32_t, MAX_CODE> LAST;  // last segment of each code, or 0
};

// Reads the segment records up to the end of the file or the 5000th
// segment. A malformed number is fatal, and so is a code outside 1..10,
// which no code range could hold.
void read_segments(RecordSource& polupo, SegmentTable& table);

// A point of a chain, in grid values as the segments hold it.
struct GridPoint {
  float x = 0.0f, y = 0.0f;
};

// One chain as it is drawn: a pen-up move to `start`, then pen-down draws
// through `path`: from the far end of the seed's side 2 through the seed to
// the far end of its side 1.
struct Polyline {
  GridPoint start;
  std::vector<GridPoint> path;
};

// Joins the free segments of each code into chains and hands each chain to
// `draw` once it is complete. Returns false when a chain needed more than
// 5000 points: the chains handed over before stay drawn, the one being
// built is dropped.
bool chain_isolines(SegmentTable& table,
                    const std::function<void(const Polyline&)>& draw);

}  // namespace suite::koncrt
