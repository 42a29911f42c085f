// ZATON.AUX, the domain file of the concentration estimation, and its
// Bi-point groups.
//
//   record 1      N1 N2 ZH                         (2I4,E11.4)
//   N1 rows       the mosaic of knots              (80I1) per row
//   1 record      ZR1..ZR4                         (4E15.6)
//   1 record      NL1..NL5                         (10I4)
//   NL1 records   list 1, the Bi-points I J C G Q1 Q2   (2I4,E11.4,I4,2E11.4)
//   NL2 records   list 2, I J C G Q1 Q2            (2I4,E11.4,I4,2E11.4)
//   NL3 records   list 3, I J C G                  (2I4,E11.4,I4)
//   NL4 records   list 4, K C                      (I4,E11.4)
//
// The second run reads every record in free format and the mosaic in the
// mosaic text form. G of list 1 is the group 1..9 of a Bi-point. Everything
// but list 1's groups is carried through unchanged. The rewrite puts the new
// group first in list 1 and lists its points in INFORM3.AUX.
#pragma once

#include <array>
#include <cstdint>

#include "checked.hpp"
#include "grid.hpp"
#include "samples.hpp"

namespace dornave {

// Lists 1 to 4 together, and so the Bi-points DORNAVE can hold.
inline constexpr std::int32_t MAX_POINTS = 650;

struct ZatonData {
  float ZH = 0.0f;
  std::array<float, 4> ZR{};
  std::int32_t NL1 = 0, NL2 = 0, NL3 = 0, NL4 = 0, NL5 = 0;
  // Lists 1 to 4 one after another: entries 1..NL1 are list 1, the next NL2
  // list 2, then list 3 and list 4 (whose K is kept in BIJ(k, 1)).
  suite::Array2<std::int32_t, MAX_POINTS, 2> BIJ;
  suite::Array<float, MAX_POINTS> BC;
  suite::Array<std::int32_t, MAX_POINTS> BG;
  suite::Array2<float, MAX_POINTS, 2> BQ;
  // List-1 Bi-points dropped in this run (they lie on the new input).
  suite::Array<bool, MAX_POINTS> dropped;
  std::int32_t NDROP = 0;

  std::int32_t total() const;  // records of lists 1 to 4
};

// Reads ZATON.AUX (it must exist) with the grid of GRIDDIM; the mosaic goes
// into layer 3. Anything malformed or missing, or more records than
// MAX_POINTS, is fatal.
void read_zaton(ZatonData& z, Knots& knots);

// Marks the list-1 Bi-points on knots whose layer-2 code is 4 as dropped and
// returns how many there are. A point outside the grid is kept.
std::int32_t drop_replaced(ZatonData& z, const Knots& knots);

// The smallest group 1..9 held by no kept Bi-point; 0 when all nine are held.
std::int32_t choose_group(const ZatonData& z);

// Records of lists 1 to 4 after adding nb4 new Bi-points.
std::int64_t records_after_rewrite(const ZatonData& z, std::int32_t nb4);

// Creates INFORM3.AUX, then replaces ZATON.AUX with the nb4 knots of code 4
// (layer 2) as the Bi-points of group ng, concentrations from conc, followed
// by the kept Bi-points and lists 2 to 4. The old ZATON.AUX stays in place
// until the new one is complete.
void rewrite_zaton(const ZatonData& z, Knots& knots, const KnotReals& conc,
                   std::int32_t nb4, std::int32_t ng);

}  // namespace dornave
