/*
 * Turns the input files into pen moves, draws, labels and circles in a plot file the caller keeps
 * open. Grid values pass through plot_coord, while the legend's own lines are placed directly in
 * plot units. The frame must be drawn before the isolines, because both read the same open file in
 * sequence and the isoline step closes it. Optional parts return quietly when refused or when
 * their file cannot be opened.
 */
#include "drawing.hpp"

#include <optional>

#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "legend.hpp"
#include "legend_shift.hpp"
#include "tracing.hpp"

namespace suite::koncrt {

using figures::plot_coord;
using figures::PlotFile;

void draw_frame(PlotFile& plot, RecordSource& polupo) {
  const Frame f = read_frame(polupo);
  const float XA = plot_coord(f.XA), YA = plot_coord(f.YA);
  const float XB = plot_coord(f.XB), YB = plot_coord(f.YB);
  plot.move(XA, YA);
  plot.draw(XB, YA);
  plot.draw(XB, YB);
  plot.draw(XA, YB);
  plot.draw(XA, YA);
}

void draw_numerical_boundary(PlotFile& plot, KnotMarks& BMARK) {
  say("(/)");
  say("(/,' Do you wish the numerical boundary to be drawn? (Y/N):',$)");
  const char answer = read_answer();
  // Only N or n declines; any other answer goes on to the drawing.
  if (answer == 'N' || answer == 'n') return;
  std::optional<InputFile> mosaic = InputFile::try_open(MOSAIC_FILE);
  if (!mosaic) return;
  mark_links(*mosaic, BMARK);
  mosaic->close();
  figures::trace_marked_knots(plot, BMARK);
}

void draw_isolines(PlotFile& plot, InputFile& polupo) {
  // Static storage keeps the large arrays off the stack. The contents outlive the call, so
  // read_segments has to reset the counters before filling the table again.
  static SegmentTable table;
  read_segments(polupo, table);
  polupo.close();
  const bool complete = chain_isolines(table, [&plot](const Polyline& line) {
    plot.move(plot_coord(line.start.x), plot_coord(line.start.y));
    for (const GridPoint& p : line.path) plot.draw(plot_coord(p.x), plot_coord(p.y));
  });
  if (!complete) {
    say("(/,' Too small arays')");
    end_program(0);
  }
}

namespace {
// Label widths of the plot records.
constexpr int STATION_WIDTH = 25;
constexpr int HEADING_WIDTH = 38;
constexpr int ENTRY_WIDTH = 40;
// Half of a grid step's plot length.
constexpr float STATION_RADIUS = 0.4f;
}  // namespace

void draw_stations(PlotFile& plot) {
  say("(/,' Do you wish circles to be drawn at measuring stations? (Y/N): ',$)");
  const char answer = read_answer();
  if (answer == 'N' || answer == 'n') return;
  std::optional<InputFile> tocke = InputFile::try_open(TOCKE_FILE);
  if (!tocke) return;
  skip_station_header(*tocke);
  // Declared outside the loop so that its values carry over from one read to the next.
  Station s;  // an empty value keeps the one of the station before
  for (std::int32_t n = 1; n <= MAX_STATIONS; ++n) {
    if (!read_station(*tocke, s)) break;
    plot.move(plot_coord(s.X), plot_coord(s.Y));
    plot.label(station_label(n), STATION_WIDTH);
    plot.move(plot_coord(s.X - 1.0f), plot_coord(s.Y - 1.0f));
    plot.circle(STATION_RADIUS);
  }
  tocke->close();
}

void draw_legend(PlotFile& plot, float HC, const FigureTexts& texts) {
  std::optional<InputFile> dopun2 = InputFile::try_open(DOPUN2_FILE);
  if (!dopun2) return;
  std::optional<InputFile> point = InputFile::try_open(POINT_FILE);
  if (!point) return;

  // presko_argument is passed as a function, not called here. If the dialogue calls it and
  // PACKAGE.AUX cannot be opened, the program ends before any legend record is written.
  const figures::LegendPlace place = figures::legend_shift_dialogue(
      HC, presko_argument, "(/,' ENTER the value of nx and ny: ',$)");
  const float XLEG = place.XLEG, YLEG = place.YLEG, RLEG = place.RLEG;

  plot.move(XLEG, YLEG);
  plot.label("   LEGEND", HEADING_WIDTH);
  float Y = YLEG - 2.0f * RLEG;
  plot.move(XLEG, Y);
  plot.label(unit_label(texts.LEGFLAG, texts.UNITTXT), HEADING_WIDTH);
  Y = Y - 1.5f * RLEG;
  plot.move(XLEG, Y);
  plot.label(" Code     value  ", ENTRY_WIDTH);

  // Lines are spaced in multiples of RLEG below YLEG: the unit at 2, the column heads at 3.5, Y0
  // at 4. Entry n lies 1.5 n further down, so the first is at 5.5 and the ninth at 17.5.
  const float Y0 = Y - 0.5f * RLEG;
  LegendEntry e;  // an empty value keeps the one of the entry before
  for (std::int32_t n = 1; n <= MAX_LEGEND_ENTRIES; ++n) {
    if (!read_legend_entry(*dopun2, *point, e)) break;
    plot.move(XLEG, Y0 - 1.5f * static_cast<float>(n) * RLEG);
    plot.label(entry_label(e.K, e.V), ENTRY_WIDTH);
    // The same code is written a second time at its place in the figure, which ties the legend
    // line to its isoline.
    plot.move(plot_coord(e.XP), plot_coord(e.YP));
    plot.label(code_mark(e.K), ENTRY_WIDTH);
  }
  dopun2->close();
  point->close();
}

}  // namespace suite::koncrt
