/*
 * Fits the open-boundary parts to the mosaic of ADJUST.AUX and settles the sign of their flows.
 * read_domain has to run first, because the bounds tests use the grid size it sets.
 * check_part_knots then tests each part before computing its knots, writes code 3 into the mosaic
 * and stores the end knots. orient_flows needs both that mosaic and the end knots of part 1, and
 * the chain later builds on all of it.
 */
#include "mosaic_check.hpp"

#include <cstdlib>
#include <span>
#include <string>

#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "mosaic.hpp"

namespace suite::balflow {

namespace {

// Takes 64-bit values so that a position can be tested before it is narrowed to a 32-bit knot
// index.
bool inside(std::int64_t row, std::int64_t col) {
  return row >= 1 && row <= GRIDDIM.NROWS && col >= 1 && col <= GRIDDIM.NCOLS;
}

[[noreturn]] void part_leaves_grid(std::int32_t k, std::int64_t row,
                                   std::int64_t col) {
  fatal(Fault::bad_input,
        "part " + std::to_string(k) + " runs outside the grid of " +
            std::to_string(GRIDDIM.NROWS) + " rows and " +
            std::to_string(GRIDDIM.NCOLS) + " columns, at knot (" +
            std::to_string(row) + "," + std::to_string(col) + ")",
        "check parts", "REST.AUX");
}

// Every knot of the part lies in the grid (its knots lie on the straight
// line between its two end knots), so that the knots can be computed in
// 32-bit arithmetic from here on.
void require_part_in_grid(const OpenPart& p, std::int32_t k) {
  if (p.PNSTEP < 0)
    fatal(Fault::bad_input,
          "part " + std::to_string(k) + " has a negative number of steps (" +
              std::to_string(p.PNSTEP) + ")",
          "check parts", "REST.AUX");
  // A part has PNSTEP + 1 knots, so PNSTEP equal to the capacity is already one knot too many for
  // the profile array.
  if (p.PNSTEP >= ProfileArray::capacity)
    fatal(Fault::capacity,
          "part " + std::to_string(k) + " has more than " +
              std::to_string(ProfileArray::capacity) + " knots",
          "check parts", "REST.AUX");
  if (!inside(p.PSROW, p.PSCOL)) part_leaves_grid(k, p.PSROW, p.PSCOL);
  // A part without steps is its start knot alone, so its step length and direction need no test.
  if (p.PNSTEP == 0) return;
  const std::int64_t drow = std::int64_t{p.PSTEP} * p.PDROW;
  const std::int64_t dcol = std::int64_t{p.PSTEP} * p.PDCOL;
  // A single step as long as the grid leaves it from any start: in ten rows, a step of 10 leads
  // from row 1 to row 11. Stopping here also bounds drow and dcol, so that the products with
  // PNSTEP below cannot overflow 64 bits.
  if (std::llabs(drow) >= GRIDDIM.NROWS || std::llabs(dcol) >= GRIDDIM.NCOLS)
    part_leaves_grid(k, p.PSROW + drow, p.PSCOL + dcol);
  const std::int64_t erow = p.PSROW + p.PNSTEP * drow;
  const std::int64_t ecol = p.PSCOL + p.PNSTEP * dcol;
  if (!inside(erow, ecol)) part_leaves_grid(k, erow, ecol);
}

}  // namespace

Knot part_knot(const OpenPart& p, std::int32_t L) {
  // 64 bits: a part without direction may have any step length.
  const std::int64_t steps = std::int64_t{L} * p.PSTEP;
  // From (9,9) with direction (0,-1) and step 1, L = 5 gives (9,4); L = 0 gives the start knot.
  return {narrow(p.PSROW + steps * p.PDROW), narrow(p.PSCOL + steps * p.PDCOL)};
}

void read_domain(BalflowRun& run) {
  InputFile adjust = InputFile::open("ADJUST.AUX");
  const AdjustHeader h = read_adjust_header(adjust, false);
  set_grid_dims(h.NROWS, h.NCOLS, "ADJUST.AUX");
  read_free_or_fail(adjust, std::span<const Target>{});  // the counts
  read_mosaic_or_fail(adjust, run.kg.KG, 1);
  adjust.close();
  // Knots that neither a part nor a walked coast reaches later keep this 0 in the output.
  for (std::int32_t L = 1; L <= GRIDDIM.NCELLS; ++L) run.FIELD(L) = 0.0f;
}

void check_part_knots(BalflowRun& run) {
  run.NINC = 0;
  for (std::int32_t k = 1; k <= run.parts.NPARTS; ++k) {
    OpenPart& p = run.parts.part(k);
    require_part_in_grid(p, k);
    for (std::int32_t L = 0; L <= p.PNSTEP; ++L) {
      const Knot n = part_knot(p, L);
      // A reference into layer 1, so the assignment below repairs the mosaic itself. A knot shared
      // by two parts is therefore counted once at most.
      std::int32_t& code = run.kg.at(1, n.row, n.col);
      if (code != 3) {
        run.NINC = add(run.NINC, 1);
        code = 3;
      }
    }
    // NINC is not reset between parts: two bad knots in part 1 are reported again after a
    // faultless part 2.
    if (run.NINC != 0) {
      say(R"L((" There are",I4,"  inconsistencies with the open boundary."))L",
          {run.NINC});
      say(R"L((" The inconsistency can be noticed in the final picture",/))L");
    }
    const Knot end = part_knot(p, p.PNSTEP);
    p.PEROW = end.row;
    p.PECOL = end.col;
  }
}

void orient_flows(BalflowRun& run) {
  const OpenPart& p = run.parts.part(1);
  const std::int32_t mid_row = div(add(p.PSROW, p.PEROW), 2);
  const std::int32_t mid_col = div(add(p.PSCOL, p.PECOL), 2);
  // (PDROW, PDCOL) turned to (PDCOL, -PDROW), one step length long.
  const std::int64_t row = mid_row + std::int64_t{p.PDCOL} * p.PSTEP;
  const std::int64_t col = mid_col - std::int64_t{p.PDROW} * p.PSTEP;
  const std::int32_t code =
      inside(row, col) ? run.kg.code(static_cast<std::int32_t>(row),
                                     static_cast<std::int32_t>(col))
                       : 0;
  if (code != 0) return;
  // Only part 1 is probed, but all flows change sign together, so a net flow of zero stays zero.
  for (std::int32_t k = 1; k <= run.parts.NPARTS; ++k)
    run.parts.part(k).FLOW = -run.parts.part(k).FLOW;
}

}  // namespace suite::balflow
