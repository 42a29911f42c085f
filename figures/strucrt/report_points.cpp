/*
 * Reads the report points one by one, writing each number into the plot as soon as its record has
 * been checked, and keeps position and value text for two later passes: the legend lines and the
 * circles. The legend dialogue comes after the file is closed and before both passes. A bad record
 * therefore ends the program with the earlier labels written but no legend.
 */
#include "report_points.hpp"

#include <optional>
#include <string>

#include "checked.hpp"
#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "grid.hpp"
#include "legend_shift.hpp"

namespace strucrt {

using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using suite::figures::knot_coord;
using suite::figures::plot_coord;

namespace {

constexpr std::string_view DOPUN1 = "DOPUN1.AUX";

struct ReportPoint {
  std::int16_t PROW = 0;
  std::int16_t PCOL = 0;
  std::string PTEXT;
};

// NINT(v) + 1 when it lies in 1..n.
std::optional<std::int32_t> report_index(float v, std::int32_t n) {
  // The negated range makes NaN fail too, and its limits keep the rounding and the addition within
  // 32 bits. With n = 4, 3.5 gives 5 and -0.5 gives 0, both refused, while -0.4 gives 1.
  if (!(v > -1.0e6f && v < 1.0e6f)) return std::nullopt;
  const std::int32_t k = suite::add(suite::round_int(v), 1);
  if (k < 1 || k > n) return std::nullopt;
  return k;
}

[[noreturn]] void point_outside(std::int32_t P, float X, float Y) {
  suite::fatal(suite::Fault::bad_input,
               "report point " + std::to_string(P) + " at (" + std::to_string(X) +
                   ", " + std::to_string(Y) +
                   ") takes its values from a knot outside the grid of " +
                   std::to_string(GRIDDIM.NROWS) + " rows and " +
                   std::to_string(GRIDDIM.NCOLS) + " columns",
               "read report points", DOPUN1);
}

}  // namespace

std::string point_label(std::int32_t P) { return std::to_string(P); }

std::string point_line(std::int32_t P, const std::string& PTEXT) {
  std::string number = std::to_string(P);
  // Pads 9 to two characters, so that its values line up with those of point 10.
  number.resize(2, ' ');
  return "  " + number + PTEXT;
}

void draw_report_points(suite::figures::PlotFile& plot,
                        const suite::field::Velocity& VEL, float HC) {
  std::optional<suite::InputFile> dopun = suite::InputFile::try_open(DOPUN1);
  if (!dopun) return;
  float ignored = 0.0f;
  // An empty file fails here; a file with this value alone still gets the legend headings.
  suite::read_free_or_fail(*dopun, {ignored});

  suite::Array<ReportPoint, MAX_REPORT_POINTS> points;
  std::int32_t NREP = 0;
  float X = 0.0f, Y = 0.0f;
  for (std::int32_t P = 1; P <= MAX_REPORT_POINTS; ++P) {
    const suite::ReadStatus s = suite::read_free(*dopun, {X, Y});
    if (s == suite::ReadStatus::end_of_file) break;
    if (s != suite::ReadStatus::ok) suite::read_failed(*dopun, s);
    const std::optional<std::int32_t> row = report_index(X, GRIDDIM.NROWS);
    const std::optional<std::int32_t> col = report_index(Y, GRIDDIM.NCOLS);
    if (!row || !col) point_outside(P, X, Y);
    ReportPoint& p = points(P);
    // The position is truncated while the values come from the rounded knot: 2.4 2.6 is kept as
    // (2,2) but reports knot (3,4).
    p.PROW = suite::narrow<std::int16_t>(suite::trunc_int(X));
    p.PCOL = suite::narrow<std::int16_t>(suite::trunc_int(Y));
    p.PTEXT = suite::format_record(
        "(8F6.2)", {VEL(IND1(*row, *col)), VEL(IND2(*row, *col))});
    NREP = P;
    plot.move(plot_coord(static_cast<float>(p.PROW)),
              plot_coord(static_cast<float>(p.PCOL)));
    plot.label(point_label(P), P < 10 ? 23 : 24);
  }
  dopun->close();

  const suite::figures::LegendPlace legend = suite::figures::legend_shift_dialogue(
      HC, [] { return std::optional<std::string>("13"); },
      "(/,' ENTER the value of n1 and n2: ',$)");
  const float XLEG = legend.XLEG;
  const float YLEG = legend.YLEG;
  const float RLEG = legend.RLEG;
  plot.move(XLEG, YLEG);
  plot.label("     LEGEND", 40);
  plot.move(XLEG, YLEG - 2.0f * RLEG);
  plot.label("      cm/s", 32);
  plot.move(XLEG, YLEG - 3.5f * RLEG);
  plot.label("  No.  vx    vy  ", 40);
  for (std::int32_t P = 1; P <= NREP; ++P) {
    // The first line stands 5.5 RLEG below the legend title, the next ones 1.5 RLEG apart: YLEG =
    // 3.2 and RLEG = 3.2/30 give 2.61, then 2.45.
    plot.move(XLEG, YLEG - 4.0f * RLEG - 1.5f * static_cast<float>(P) * RLEG);
    plot.label(point_line(P, points(P).PTEXT), 40);
  }

  for (std::int32_t P = 1; P <= NREP; ++P) {
    plot.move(knot_coord(points(P).PROW), knot_coord(points(P).PCOL));
    plot.circle(0.5f);
  }
}

}  // namespace strucrt
