// Working-directory files of the KVARNIS program tests: a 3 x 4 grid whose
// global field is G(I, J) = I*J, so that the field interpolated at (X, Y)
// is X*Y, and measured data whose deviations can be followed by hand.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "program_test.hpp"

namespace kvarnis_test {

using suite::testing::crlf;
using suite::testing::WorkDir;

using Files = std::map<std::string, std::string>;

inline const std::string IZVOR = crlf({" 3 4 0 0.0 2.0 0.0", " 3 1 2 3", "1111", "1221", "3333"});

// Record 1 (not used), then the rows 1 2 3 4 / 2 4 6 8 / 3 6 9 12.
inline const std::vector<std::string> MEANFI_LINES = {
    " .1000E+01 .5000E+01",
    " .1000E+01 .2000E+01 .3000E+01 .4000E+01",
    " .2000E+01 .4000E+01 .6000E+01 .8000E+01",
    " .3000E+01 .6000E+01 .9000E+01 .1200E+02"};
inline const std::string MEANFI = crlf(MEANFI_LINES);

// Eight data in free-format records of every shape: commas, a fourth value
// that is not read, a datum over two lines. Data 2 and 7 lie outside the
// grid.
inline const std::string MEASUR = crlf({
    "2.5 3.5 10.0",   // 1: GM = 8.75, deviation 1.25
    " .5, 2, 5",      // 2: X < 1
    "2 3 6.5 99",     // 3: on knot (2,3), GM = 6
    "3.0,2.5,7.5",    // 4: last row, GM = 6 + .5*(9 - 6) = 7.5
    "1.5 4.0",        // 5: last column, GM = 4 + .5*(8 - 4) = 6
    "  1.0",
    "3 4 20",         // 6: last knot, GM = 12
    "2.0 4.5 1.0",    // 7: Y > NCOLS
    "1.25 1.75 0.0",  // 8: GM = 1 + .1875 + .25 + .75 = 2.1875
});

inline const std::string PRODAT_DEVIATIONS = crlf({
    "      2.50      3.50    .125000E+01",
    "      2.00      3.00    .500000E+00",
    "      3.00      2.50    .000000E+00",
    "      1.50      4.00   -.500000E+01",
    "      3.00      4.00    .800000E+01",
    "      1.25      1.75   -.218750E+01",
});

inline const std::string PRODAT_COPY = crlf({
    "      2.50      3.50    .100000E+02",
    "       .50      2.00    .500000E+01",
    "      2.00      3.00    .650000E+01",
    "      3.00      2.50    .750000E+01",
    "      1.50      4.00    .100000E+01",
    "      3.00      4.00    .200000E+02",
    "      2.00      4.50    .100000E+01",
    "      1.25      1.75    .000000E+00",
});

inline const std::string READ_OUT = "A global field has been read out\r\n\r\n";

inline std::string outside(int L) {
  std::string n = std::to_string(L);
  return "The data No:" + std::string(5 - n.size(), ' ') + n +
         " is outside the frame, Skipped.\r\n";
}

inline const std::string CONSOLE_DEVIATIONS = READ_OUT + outside(2) + outside(7);

inline Files inputs() {
  return {{"IZVOR.AUX", IZVOR}, {"MEANFI.DAT", MEANFI}, {"MEASUR.AUX", MEASUR}};
}

inline Files with(Files files, const Files& more) {
  for (const auto& [name, bytes] : more) files[name] = bytes;
  return files;
}

inline Files without(Files files, const std::vector<std::string>& names) {
  for (const auto& n : names) files.erase(n);
  return files;
}

inline void put_all(const WorkDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.put(name, bytes);
}

// The working directory holds exactly these files with these bytes.
inline void expect_files(const WorkDir& dir, const Files& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) {
    names.push_back(name);
    if (dir.has(name)) {
      EXPECT_EQ(bytes, dir.get(name)) << name;
    }
  }
  EXPECT_EQ(names, dir.names());
}

}  // namespace kvarnis_test
