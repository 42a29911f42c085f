// What the program tests of VASKEL1 and VASKEL2 share: the basin file as
// VASKEL0 leaves it and as the flow-point programs write it again, and a run
// that also records the files it left.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "program_test.hpp"

namespace suite::testing {

// TEMEL1.AUX in its flag-0 form (T1 0.25, T2 0.5, XL 0.75), and the first
// record of its flag-1 form with the same parameters.
inline const std::string TEMEL1 =
    crlf({"      .2500E+00      .5000E+00      .7500E+00   0"});
inline const std::string TEMEL1_HEAD = "   .2500E+00   .5000E+00   .7500E+00   1";

// The flag-1 TEMEL1.AUX: the first record, then the boundary field drawn as
// one letter per knot, each letter standing for its (E10.4) text; ten
// values to a line, every grid row starting a new line.
inline std::string temel1_with(const std::vector<std::string>& field,
                               const std::map<char, std::string>& text) {
  std::vector<std::string> lines = {TEMEL1_HEAD};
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

struct Outcome {
  RunResult result;
  std::vector<std::string> names;  // the files left, sorted
};

// Runs the program without input; a run that would not end (a walk or a
// retry going round for ever) fails the test in 10 s.
inline Outcome run_recording(const std::string& program, const WorkDir& dir) {
  Outcome r{run_program(program, dir, {}, {}, 10), {}};
  r.names = dir.names();
  return r;
}

}  // namespace suite::testing
