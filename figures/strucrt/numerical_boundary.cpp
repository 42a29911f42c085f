/*
 * Collects the links of the numerical boundary, first from the wet edges and then from OPIER.AUX,
 * and turns them into marks on their end knots. Only the marks reach the tracer, so which knot was
 * linked to which no longer counts by then. The table is complete before tracing starts, so an
 * overflow leaves nothing of this boundary in the plot.
 */
#include "numerical_boundary.hpp"

#include <string>

#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "grid.hpp"
#include "tracing.hpp"
#include "wet_edges.hpp"

namespace strucrt {

using suite::GRIDDIM;
using suite::IND1;

namespace {

constexpr std::string_view OPIER = "OPIER.AUX";

suite::figures::KnotMarks<std::int32_t> BMARK;

// The link table is full: the figure ends here, as far as it got.
[[noreturn]] void too_small_arrays() {
  suite::say("(/,' Too small arays')");
  suite::end_program(0);
}

void add_link(LinkTable& links, std::int32_t I1, std::int32_t J1, std::int32_t I2,
              std::int32_t J2) {
  if (!links.add(I1, J1, I2, J2)) too_small_arrays();
}

bool in_grid(std::int32_t I, std::int32_t J) {
  return I >= 1 && I <= GRIDDIM.NROWS && J >= 1 && J <= GRIDDIM.NCOLS;
}

// The polylines of OPIER.AUX, when it exists.
void add_opier_links(LinkTable& links) {
  if (!suite::file_exists(OPIER)) return;
  suite::InputFile opier = suite::InputFile::open(OPIER);
  std::int32_t I = 0, J = 0, K = 0;
  std::int32_t KPREV = 0;
  std::int32_t IFIRST = 0, JFIRST = 0;
  for (int n = 1; n <= MAX_OPIER_RECORDS; ++n) {
    const suite::ReadStatus s = suite::read_free(opier, {I, J, K});
    if (s == suite::ReadStatus::end_of_file) break;
    if (s != suite::ReadStatus::ok) suite::read_failed(opier, s);
    // Checked before the knot is stored, because BMARK is later indexed with it.
    if (!in_grid(I, J))
      suite::fatal(suite::Fault::bad_input,
                   "record " + std::to_string(n) + " names the knot (" +
                       std::to_string(I) + "," + std::to_string(J) +
                       "), which lies outside the grid of " +
                       std::to_string(GRIDDIM.NROWS) + " rows and " +
                       std::to_string(GRIDDIM.NCOLS) + " columns",
                   "read numerical-boundary polylines", OPIER);
    // Only the previous record's K is compared: 1 1 7, 1 5 7, 4 5 8, 4 1 7 give the single link
    // (1,1)-(1,5), since the last record starts a new line and a line of one point gives no link.
    // The test n > 1 keeps a first record with K = 0 from matching the initial KPREV.
    if (n > 1 && K == KPREV) {
      add_link(links, IFIRST, JFIRST, I, J);
    } else {
      IFIRST = I;
      JFIRST = J;
    }
    KPREV = K;
  }
  opier.close();
}

}  // namespace

bool LinkTable::add(std::int32_t I1, std::int32_t J1, std::int32_t I2, std::int32_t J2) {
  // NLINK is also the 1-based index of the newest link, so the test precedes the increment.
  if (NLINK >= MAX_LINKS) return false;
  NLINK = suite::add(NLINK, 1);
  Link& l = LINKS(NLINK);
  l.I1 = suite::narrow<std::int16_t>(I1);
  l.J1 = suite::narrow<std::int16_t>(J1);
  l.I2 = suite::narrow<std::int16_t>(I2);
  l.J2 = suite::narrow<std::int16_t>(J2);
  return true;
}

void draw_numerical_boundary(suite::figures::PlotFile& plot,
                             const suite::field::WetMask& WET) {
  suite::say("(/)");
  suite::say("(/,' Do you wish the numerical boundary to be drawn? (Y/N):',$)");
  const char answer = suite::read_answer();
  // Only N or n skips the boundary; any other answer draws it.
  if (answer == 'N' || answer == 'n') return;

  LinkTable links;
  for (const suite::field::Edge& e : suite::field::wet_edges(WET))
    add_link(links, e.I1, e.J1, e.I2, e.J2);
  add_opier_links(links);

  BMARK.fill(0);
  for (std::int32_t k = 1; k <= links.size(); ++k) {
    const Link& l = links[k];
    BMARK(IND1(l.I1, l.J1)) = 1;
    BMARK(IND1(l.I2, l.J2)) = 1;
  }
  suite::figures::trace_marked_knots(plot, BMARK);
}

}  // namespace strucrt
