/*
 * Reads the link records in turn and sets the marks of both end knots; marks are only ever added,
 * so the caller sets GRIDDIM and clears BMARK first.
 */
#include "links.hpp"

#include <string>

#include "errors.hpp"

namespace suite::koncrt {

namespace {

void mark(RecordSource& mosaic, std::int32_t link, std::int32_t I,
          std::int32_t J, KnotMarks& BMARK) {
  if (I < 1 || I > GRIDDIM.NROWS || J < 1 || J > GRIDDIM.NCOLS)
    fatal(Fault::bad_input,
          "link " + std::to_string(link) + " names the knot (" +
              std::to_string(I) + "," + std::to_string(J) +
              "), which lies outside the grid of " +
              std::to_string(GRIDDIM.NROWS) + " rows and " +
              std::to_string(GRIDDIM.NCOLS) + " columns",
          "read numerical boundary links", mosaic.source_name());
  // A knot shared by links stays at 1: (2,2)-(2,3) and (2,3)-(3,3) leave three marks.
  BMARK(IND1(I, J)) = 1;
}

}  // namespace

void mark_links(RecordSource& mosaic, KnotMarks& BMARK) {
  for (std::int32_t n = 1; n <= MAX_LINKS; ++n) {
    std::int32_t I = 0, J = 0, K = 0, L = 0;
    const ReadStatus s = read(mosaic, "(4I3)", {I, J, K, L});
    // Tested first, because the next check treats every status except ok as a failure.
    if (s == ReadStatus::end_of_file) break;
    if (s != ReadStatus::ok) read_failed(mosaic, s);
    mark(mosaic, n, I, J, BMARK);
    mark(mosaic, n, K, L, BMARK);
  }
}

}  // namespace suite::koncrt
