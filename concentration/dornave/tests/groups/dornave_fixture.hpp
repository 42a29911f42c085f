// Working directories for DORNAVE's tests: a 6 x 8 grid whose continuous
// input is the four code-4 knots (2,5), (2,6), (3,3) and (3,4), each with a
// sample on it. The end samples take their inner neighbours' values, so the
// new Bi-points get 9, 9, 7 and 7 exactly.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "program_test.hpp"
#include "records.hpp"

namespace dornave_test {

using suite::testing::crlf;
using suite::testing::WorkDir;

inline const std::string ZR_RECORD =
    "    .100000E+01    .200000E+01    .000000E+00   -.500000E+00";

inline void put_second_run_inputs(const WorkDir& dir) {
  dir.put("BOUNCON.AUX", "");
  dir.put("CENTRE.AUX", crlf({"   6   8", "   0", "00000000", "02224420",
                              "02442220", "01111110", "01111110", "03333330"}));
  dir.put("CONFLX.AUX", crlf({" 3 3 5.0", " 3 4 7.0", " 2 5 9.0", " 2 6 11.0"}));
  dir.put("IZVOR.AUX", crlf({" 6 8 0 0.0 5.0"}));
  dir.put("INDCOL.DAT", crlf({"1 14"}));
}

inline std::vector<std::string> second_run_inputs_names() {
  return {"BOUNCON.AUX", "CENTRE.AUX", "CONFLX.AUX", "INDCOL.DAT", "IZVOR.AUX"};
}

inline std::vector<std::string> second_run_names() {
  return {"BOUNCON.AUX", "CENTRE.AUX", "CONFLX.AUX",
          "INDCOL.DAT",  "IZVOR.AUX",  "ZATON.AUX"};
}

inline std::string zaton_header() {
  return crlf({"   6   8  .1000E+01", "00000000", "02222220", "02222220",
               "01111110", "01111110", "03333330", ZR_RECORD});
}

// A ZATON.AUX on the test grid (no code 4 yet) with the given list 1.
inline std::string zaton_with_list1(const std::vector<std::string>& list1) {
  std::string s = zaton_header();
  s += suite::format_integer(static_cast<std::int64_t>(list1.size()), 4) +
       "   0   0   0   0\r\n";
  s += crlf(list1);
  return s;
}

// A ZATON.AUX whose only records are n list-4 records.
inline std::string zaton_with_list4(int n) {
  std::string s = zaton_header();
  s += "   0   0   0" + suite::format_integer(n, 4) + "   0\r\n";
  for (int k = 1; k <= n; ++k)
    s += suite::format_integer(k, 4) + "  .1000E+01\r\n";
  return s;
}

struct NewPoint {
  int row, col;
  const char* conc;  // as E10.2 shows it, without the leading blanks
};

inline std::string inform3(const std::vector<NewPoint>& points) {
  std::vector<std::string> lines = {
      "", " GRID COORDINATES AND CONCENTRATIONS AT B-POINTS",
      "              OF THE CONTINUOUS INPUT", ""};
  int n = 0;
  for (const NewPoint& p : points) {
    std::string conc(p.conc);
    lines.push_back(" Boundary point:    " + std::string(3, ' ') +
                    suite::format_integer(++n, 3) + std::string(11, ' ') +
                    suite::format_integer(p.row, 4) +
                    suite::format_integer(p.col, 4) +
                    std::string(10 - conc.size(), ' ') + conc + " ppb.");
  }
  return crlf(lines);
}

inline int count(std::string_view text, std::string_view needle) {
  int n = 0;
  for (auto at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + 1))
    ++n;
  return n;
}

// Temporary files left behind by a replacement.
inline std::vector<std::string> temp_files(const WorkDir& dir) {
  std::vector<std::string> left;
  for (const std::string& name : dir.names())
    if (!name.empty() && name[0] == '.') left.push_back(name);
  return left;
}

}  // namespace dornave_test
