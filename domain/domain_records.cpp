/*
 * Turns the free-format records of REST.AUX, ADJUST.AUX and FLOWCON.AUX into plain structs and
 * does the index work on the knot array. The ADJUST.AUX readers share one source and its read
 * position, so they must run in file order: header, counts, point groups, then flow points. Knot
 * lookups, layer fills and the grid check depend on GRIDDIM, which has to be set before them.
 */
#include "domain_records.hpp"

#include <string>

#include "errors.hpp"

namespace suite {

namespace {

std::int32_t layer_index(int layer, std::int32_t row, std::int32_t col,
                         const SrcLoc& where) {
  switch (layer) {
    case 1: return IND1(row, col, where);
    case 2: return IND2(row, col, where);
    case 3: return IND3(row, col, where);
  }
  fatal_check(Fault::index_range, "knot array layer out of range", where);
}

}  // namespace

std::int32_t& KnotArray::at(int layer, std::int32_t row, std::int32_t col,
                            const SrcLoc& where) {
  if (!in_grid(row, col))
    fatal_check(Fault::index_range, "knot outside the grid", where);
  return KG(layer_index(layer, row, col, where), where);
}

void KnotArray::fill_layer(int layer, std::int32_t value) {
  // Layers lie one after another in KG, NCELLS elements each: with 12 cells, layer 2 starts after
  // element 12 and fills 13 to 24.
  const std::int32_t first = mul(layer - 1, GRIDDIM.NCELLS);
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k) KG(add(first, k)) = value;
}

// Start (9,9), direction (0,-1), PSTEP 1 and PNSTEP 2 give the end (9,7).
void compute_part_end(OpenPart& p) {
  p.PEROW = add(p.PSROW, mul(mul(p.PNSTEP, p.PSTEP), p.PDROW));
  p.PECOL = add(p.PSCOL, mul(mul(p.PNSTEP, p.PSTEP), p.PDCOL));
}

// Needs compute_part_end run on the parts first; until then their end knots are still (0,0) and a
// meeting at an end goes unnoticed.
std::int32_t part_meeting(const PartTable& parts, std::int32_t K, Knot knot) {
  for (std::int32_t KK = 1; KK <= parts.NPARTS; ++KK) {
    if (KK == K) continue;
    const OpenPart& p = parts.part(KK);
    if (p.start() == knot || p.end() == knot) return KK;
  }
  return 0;
}

PartTable read_rest(RecordSource& rest) {
  PartTable t;
  for (std::int32_t k = 1; k <= MAX_PARTS; ++k) {
    // A new part for each record, so a value the record leaves empty stays 0 instead of repeating
    // the previous part's.
    OpenPart p;
    ReadStatus s = read_free(rest, {p.PSROW, p.PSCOL, p.PDROW, p.PDCOL,
                                    p.PSTEP, p.PNSTEP, p.FLOW, p.FLOW2,
                                    p.KIND});
    if (s == ReadStatus::end_of_file) break;
    if (s != ReadStatus::ok) read_failed(rest, s);
    t.NPARTS = add(t.NPARTS, 1);
    t.part(t.NPARTS) = p;
  }
  return t;
}

AdjustHeader read_adjust_header(RecordSource& adjust, bool with_extent) {
  AdjustHeader h;
  if (with_extent)
    read_free_or_fail(adjust, {h.NROWS, h.NCOLS, h.X1, h.X2});
  else
    read_free_or_fail(adjust, {h.NROWS, h.NCOLS});
  return h;
}

AdjustCounts read_adjust_counts(RecordSource& adjust) {
  AdjustCounts c;
  read_free_or_fail(adjust, {c.C(1), c.C(2), c.C(3), c.C(4), c.C(5), c.C(6),
                             c.C(7), c.C(8), c.C(9), c.C(10), c.NFADJ});
  return c;
}

void skip_point_groups(RecordSource& adjust, const AdjustCounts& counts) {
  for (std::int32_t g = 1; g <= POINT_GROUPS; ++g) {
    for (std::int32_t r = 1; r <= counts.C(g); ++r) {
      std::int32_t i1 = 0, i2 = 0;
      float r1 = 0.0f, r2 = 0.0f;
      // The values are dropped; the read only moves the source on to the flow points.
      read_free_or_fail(adjust, {i1, i2, r1, r2});
    }
  }
}

FlowPoint read_flow_point(RecordSource& adjust, bool with_part) {
  FlowPoint f;
  read_flow_point(adjust, with_part, f);
  return f;
}

void read_flow_point(RecordSource& adjust, bool with_part, FlowPoint& f) {
  if (with_part)
    read_free_or_fail(adjust, {f.FROW, f.FCOL, f.FLUX, f.FPART});
  else
    read_free_or_fail(adjust, {f.FROW, f.FCOL, f.FLUX});
  // Reset on a reused point too, whereas FPART keeps its earlier value when with_part is false.
  f.FSIGN = -1;
}

FlowconHeader read_flowcon_header(RecordSource& flowcon) {
  FlowconHeader h;
  read_free_or_fail(flowcon, {h.REFROW, h.REFCOL, h.FROW, h.FCOL, h.INFLUX});
  return h;
}

void require_in_grid(Knot k, std::string_view what, std::string_view file) {
  if (in_grid(k)) return;
  fatal(Fault::bad_input,
        std::string(what) + " (" + std::to_string(k.row) + "," +
            std::to_string(k.col) + ") lies outside the grid of " +
            std::to_string(GRIDDIM.NROWS) + " rows and " +
            std::to_string(GRIDDIM.NCOLS) + " columns",
        "check knots", file);
}

}  // namespace suite
