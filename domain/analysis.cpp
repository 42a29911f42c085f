#include "analysis.hpp"

#include <cstdlib>
#include <string>

#include "freeformat.hpp"
#include "mosaic.hpp"

namespace suite {

namespace {

bool on_ring(std::int32_t DI, std::int32_t DJ) {
  return std::abs(DI) == 2 || std::abs(DJ) == 2;
}

}  // namespace

bool is_coast(std::int32_t code, CoastRule rule) {
  return rule == CoastRule::code2_or_more ? code >= 2 : code == 2;
}

void KnotList::append(Knot k) {
  ++count_;
  CROW(count_) = k.row;
  CCOL(count_) = k.col;
}

void neighbour_list(const KnotArray& KG, Knot point, CoastRule rule,
                    KnotList& list) {
  list.clear();
  list.append(point);
  const Knot around[4] = {{sub(point.row, 1), point.col},
                          {point.row, sub(point.col, 1)},
                          {point.row, add(point.col, 1)},
                          {add(point.row, 1), point.col}};
  for (const Knot& n : around)
    if (in_grid(n) && is_coast(KG.code(n), rule))
      list.append(n);
}

void ring_list(const KnotArray& KG, Knot point, KnotList& ring) {
  ring.clear();
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      if (!on_ring(DI, DJ)) continue;
      const Knot k{add(point.row, DI), add(point.col, DJ)};
      if (!in_grid(k) || !is_numerical(KG, k)) continue;
      if (ring.size() == KnotList::capacity)
        fatal(Fault::capacity,
              "all 16 knots around the flow point at row " +
                  std::to_string(point.row) + ", column " +
                  std::to_string(point.col) +
                  " are numerical knots; at most 15 can be kept",
              "analyse a flow point", "ADJUST.AUX");
      ring.append(k);
    }
}

Knot anchor_knot(const KnotList& ring, Knot point) {
  const std::int32_t NRING = ring.size();
  std::int32_t rows = 0, cols = 0;
  for (std::int32_t i = 1; i <= NRING; ++i) {
    rows = add(rows, ring(i).row);
    cols = add(cols, ring(i).col);
  }
  std::int32_t CENROW =
      round_int(static_cast<float>(rows) / static_cast<float>(NRING));
  std::int32_t CENCOL =
      round_int(static_cast<float>(cols) / static_cast<float>(NRING));
  if (std::abs(sub(CENROW, point.row)) < 2 &&
      std::abs(sub(CENCOL, point.col)) < 2) {
    CENROW = add(point.row, mul(2, sub(CENROW, point.row)));
    CENCOL = add(point.col, mul(2, sub(CENCOL, point.col)));
  }
  std::int32_t DMIN = 50;
  Knot anchor{};
  for (std::int32_t i = 1; i <= NRING; ++i) {
    const Knot k = ring(i);
    const std::int32_t D =
        add(std::abs(sub(CENROW, k.row)), std::abs(sub(CENCOL, k.col)));
    if (D <= DMIN) {
      DMIN = D;
      anchor = k;
    }
  }
  return anchor;
}

bool far_knot(const KnotArray& KG, Knot point, CoastRule rule,
              std::int32_t band_mark, Knot& far) {
  std::int32_t DMAX = 0;
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      if (!on_ring(DI, DJ)) continue;
      const Knot k{add(point.row, DI), add(point.col, DJ)};
      if (!in_grid(k) || !is_coast(KG.code(k), rule) || KG.mark(k) != band_mark)
        continue;
      const std::int32_t D = std::abs(DI) + std::abs(DJ);
      if (D >= DMAX) {
        DMAX = D;
        far = k;
      }
    }
  return DMAX != 0;
}

void end_cap(KnotArray& KG, Knot point, Knot anchor, Knot far,
             std::int32_t cap_mark) {
  const std::int32_t UR = sub(anchor.row, point.row);
  const std::int32_t UC = sub(anchor.col, point.col);
  const std::int32_t CR0 = sub(mul(UR, sub(far.col, point.col)),
                               mul(UC, sub(far.row, point.row)));
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      const Knot k{add(point.row, DI), add(point.col, DJ)};
      if (!in_grid(k)) continue;
      const std::int32_t CR = sub(mul(UR, DJ), mul(UC, DI));
      KG.set_mark(k, std::int64_t{CR0} * CR >= 0 ? cap_mark : 0);
    }
}

Knot midpoint_knot(Knot point, Knot anchor) {
  return {div(add(point.row, anchor.row), 2), div(add(point.col, anchor.col), 2)};
}

void star_numerical_knots(KnotArray& KG) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
      if (KG.num(I, J) != 0) KG.at(1, I, J) = 10;
}

OutputFile begin_diagnosis(std::int32_t ERRIDX) {
  OutputFile opis = OutputFile::create_new("OPIS.AUX");
  write(opis, "(' The value of the error index: ',I3,/)", {ERRIDX});
  return opis;
}

void write_flux_list(std::span<const FluxEntry> entries) {
  OutputFile floflx = OutputFile::create_new("FLOFLX.AUX");
  for (const FluxEntry& e : entries)
    write(floflx, "(2I4,E12.4)", {e.row, e.col, e.flux});
  floflx.close();
}

void rewrite_basin_file(const RealField& FIELD) {
  float T1 = 0.0f, T2 = 0.0f, XL = 0.0f;
  {
    InputFile old = InputFile::open("TEMEL1.AUX");
    read_free_or_fail(old, {T1, T2, XL});
    old.close();
  }
  ReplacementFile temel("TEMEL1.AUX");
  write(temel, "(3E12.4,I4)", {T1, T2, XL, std::int32_t{1}});
  write_real_field(temel, FIELD);
  temel.commit();
}

}  // namespace suite
