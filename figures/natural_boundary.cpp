#include "natural_boundary.hpp"

#include <cmath>
#include <cstdint>

#include "console.hpp"
#include "files.hpp"
#include "freeformat.hpp"

namespace suite::figures {

namespace {

// A free-format record of the list; false at the end of the file (also when
// the file ends inside the record). A malformed number is fatal.
bool read_list_record(InputFile& file, std::initializer_list<Target> targets) {
  const ReadStatus s = read_free(file, targets);
  if (s == ReadStatus::end_of_file) return false;
  if (s != ReadStatus::ok) read_failed(file, s);
  return true;
}

// A pier end in kilometres as a whole grid value, truncated toward zero.
// The truncation stays in reals, so an end far off the grid cannot leave
// the integers; it only prints as asterisks.
float pier_grid_value(float v, float origin, float DX) {
  return std::trunc((v - origin) / DX);
}

void draw_coastline(PlotFile& plot) {
  std::optional<InputFile> granica = InputFile::try_open("GRANICA.AUX");
  if (!granica) return;
  float X1 = 0.0f, Y1 = 0.0f, X2 = 0.0f, Y2 = 0.0f;
  std::int32_t K = 0;
  std::int32_t KPREV = -1;
  for (int n = 1; n <= MAX_COAST_RECORDS; ++n) {
    if (!read_list_record(*granica, {X1, Y1, X2, Y2, K})) break;
    X1 = plot_coord(X1);
    Y1 = plot_coord(Y1);
    X2 = plot_coord(X2);
    Y2 = plot_coord(Y2);
    if (K == KPREV) {
      plot.draw(X2, Y2);
    } else {
      plot.move(X1, Y1);
      plot.draw(X2, Y2);
      KPREV = K;
    }
  }
  granica->close();
}

void draw_piers(PlotFile& plot, float XMIN, float YMIN, float DX) {
  std::optional<InputFile> pier = InputFile::try_open("PIER.AUX");
  if (!pier) return;
  float X1 = 0.0f, Y1 = 0.0f, X2 = 0.0f, Y2 = 0.0f;
  for (int n = 1; n <= MAX_PIERS; ++n) {
    if (!read_list_record(*pier, {X1, Y1, X2, Y2})) break;
    X1 = plot_coord(pier_grid_value(X1, XMIN, DX));
    Y1 = plot_coord(pier_grid_value(Y1, YMIN, DX));
    X2 = plot_coord(pier_grid_value(X2, XMIN, DX));
    Y2 = plot_coord(pier_grid_value(Y2, YMIN, DX));
    plot.move(X1, Y1);
    plot.draw(X2, Y2);
  }
  pier->close();
}

}  // namespace

void draw_natural_boundary(PlotFile& plot, float XMIN, float YMIN, float DX) {
  say("(/)");
  say("(' Do you wish the natural boundary to be drawn? (Y/N):',$)");
  const char answer = read_answer();
  if (answer == 'N' || answer == 'n') return;
  draw_coastline(plot);
  draw_piers(plot, XMIN, YMIN, DX);
}

}  // namespace suite::figures
