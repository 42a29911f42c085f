// The measuring stations and the legend of the isoline codes, from files
// written outside the system.
//
//   TOCKE.AUX    free format: one real (not used), then X Y per station,
//                the knot position (row, column; fractions allowed);
//                at most 60 stations are read
//   DOPUN2.AUX   free format K XP YP per legend entry: the isoline code
//                0..9 and the grid values where the code is written in the
//                figure; at most 9 entries are read
//   POINT.AUX    (E12.4) per line: the value of the entry of the same line
//                number in DOPUN2.AUX
//   PACKAGE.AUX  the first letter of its first line, (A1): "A" starts
//                PRESKO with 11, "M" with 06, any other letter starts nothing
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records.hpp"

namespace suite::koncrt {

inline constexpr std::string_view TOCKE_FILE = "TOCKE.AUX";
inline constexpr std::string_view DOPUN2_FILE = "DOPUN2.AUX";
inline constexpr std::string_view POINT_FILE = "POINT.AUX";
inline constexpr std::string_view PACKAGE_FILE = "PACKAGE.AUX";
inline constexpr std::int32_t MAX_STATIONS = 60;
inline constexpr std::int32_t MAX_LEGEND_ENTRIES = 9;

// "S" and the station number: "S7 " for 7, "S60" for 60.
std::string station_label(std::int32_t n);

struct Station {
  float X = 0.0f, Y = 0.0f;
};
// The first record's value, which is not used; fatal when the file holds
// none.
void skip_station_header(RecordSource& tocke);
// The next station into `s`, false at the end of the file (also in the
// middle of a station's values). A value the record leaves empty keeps the
// one of the station before.
bool read_station(RecordSource& tocke, Station& s);

// The unit line of the legend: 7 blanks, the first four characters of the
// unit text and 2 blanks when LEGEND.AUX gave it, else "   ppb (mg/l)".
std::string unit_label(bool LEGFLAG, const std::string& UNITTXT);

// One line of the legend: a blank, the code's digit, five blanks, the value
// in E8.2 and a blank.
std::string entry_label(std::int32_t K, float V);
// The code written next to its isoline: a blank, the digit, two blanks.
std::string code_mark(std::int32_t K);

struct LegendEntry {
  std::int32_t K = 0;
  float XP = 0.0f, YP = 0.0f;
  float V = 0.0f;
};
// The next entry into `e`: K XP YP from DOPUN2.AUX (false at its end; a
// value the record leaves empty keeps the one of the entry before), then its
// value from POINT.AUX, which must not end before it. A code outside 0..9,
// which the legend cannot show as one digit, is fatal.
bool read_legend_entry(RecordSource& dopun2, RecordSource& point, LegendEntry& e);

// PRESKO's argument from the letter of PACKAGE.AUX: "11" for "A", "06" for
// "M", nothing for any other letter. Without PACKAGE.AUX the program ends
// here (status 0); an empty PACKAGE.AUX is fatal.
std::optional<std::string> presko_argument();

}  // namespace suite::koncrt
