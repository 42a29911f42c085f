// The basins of the BALFLOW program tests and the helpers that build their
// files. Every basin is small enough to follow each run by hand.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "program_test.hpp"

namespace suite::testing::balflow {

using Rows = std::vector<std::string>;

// THREE_SIDES, 10 x 12: coast (2) round the basin, the open boundary (3)
// on three sides, each run ending one knot short of the corners, so that
// every end knot has exactly one code-3 neighbour (exclusion count 1) and
// the parts meet over the coast:
//   part 1, bottom row 9 from (9,9) leftwards to (9,4)   (direction 0,-1)
//   part 2, left column 2 from (8,2) upwards to (3,2)     (direction -1,0)
//   part 3, right column 11 from (3,11) down to (8,11)    (direction 1,0)
// Walked in this order the basin lies to the left of each part's
// direction, on the side the orientation probe looks at.
inline const Rows THREE_SIDES = {
    "000000000000", "022222222220", "031111111130", "031111111130",
    "031111111130", "031111111130", "031111111130", "031111111130",
    "022333333220", "000000000000"};

// BOTTOM, 10 x 12: the same basin with the open boundary along row 9 only,
// columns 4 to 9; the rest of its rim is coast.
inline const Rows BOTTOM = {
    "000000000000", "022222222220", "021111111120", "021111111120",
    "021111111120", "021111111120", "021111111120", "021111111120",
    "022333333220", "000000000000"};

// A basin with one knot changed.
inline Rows with_knot(Rows basin, int row, int col, char code) {
  basin[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = code;
  return basin;
}

// REST.AUX records: "row col drow dcol step nsteps flow flow2 kind".
inline std::string rest(const Rows& records) { return crlf(records); }

// The full ADJUST.AUX: grid and extent, the count record, the mosaic, no
// point groups and no flow points (BALFLOW reads up to the mosaic).
inline std::string adjust(const Rows& mosaic) {
  Rows lines = {std::to_string(mosaic.size()) + " " +
                    std::to_string(mosaic.front().size()) + " 0.0 4.5",
                "0 0 0 0 0 0 0 0 0 0 0"};
  lines.insert(lines.end(), mosaic.begin(), mosaic.end());
  return crlf(lines);
}

// TEMEL2.AUX as expected: the line "   1", then the field, one letter per
// knot standing for its (E10.4) text; ten values to a line, every grid row
// starting a new line.
inline std::string temel2_with(const Rows& field,
                               const std::map<char, std::string>& text) {
  Rows lines = {"   1"};
  for (const std::string& row : field) {
    std::string line;
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (j > 0 && j % 10 == 0) {
        lines.push_back(line);
        line.clear();
      }
      line += text.at(row[j]);
    }
    lines.push_back(line);
  }
  return crlf(lines);
}

// Lines followed by more lines.
inline Rows operator+(Rows a, const Rows& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Outcome {
  RunResult result;
  Rows names;
};

// Every run ends within 10 s or fails.
inline Outcome run_balflow(const WorkDir& dir, const std::vector<std::string>& args,
                           std::string_view typed = {}) {
  Outcome r{run_program("BALFLOW", dir, typed, args, 10), {}};
  r.names = dir.names();
  return r;
}

// The console of a run that reaches the mosaic check without a message.
inline std::string parts_line(int n) {
  return "There are " + std::to_string(n) + " parts of the open boundary.\r\n";
}

inline const std::string LOOK_INTO =
    "Look into file ANALYSIS.AUX for the diagnostic of errors.";

}  // namespace suite::testing::balflow
