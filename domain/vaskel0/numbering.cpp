/*
 * Labels the knots of nonzero code 1, 2, 3... in layer 2, in either of two orders, and measures
 * the largest label difference between neighbours. Both numberings write the same layer, so
 * bandwidth must be taken before the next numbering replaces the labels.
 */
#include "numbering.hpp"

#include "checked.hpp"

namespace vaskel0 {

using suite::add;
using suite::GRIDDIM;
using suite::IND1;
using suite::IND2;
using suite::sub;

void CHKIJ(std::int32_t NR, std::int32_t NC, std::int32_t I, std::int32_t J,
           std::int32_t& FLAG) {
  FLAG = (I < 1 || I > NR || J < 1 || J > NC) ? 1 : 0;
}

// Border knots of layer 2 are not touched: labels left there by number_all_by_columns would be
// counted by bandwidth, so this numbering runs first.
void number_interior_by_rows(KnotArray& KG) {
  std::int32_t N = 0;
  const std::int32_t last_row = sub(GRIDDIM.NROWS, 1);
  const std::int32_t last_col = sub(GRIDDIM.NCOLS, 1);
  for (std::int32_t I = 2; I <= last_row; ++I) {
    for (std::int32_t J = 2; J <= last_col; ++J) {
      KG(IND2(I, J)) = 0;
      if (KG(IND1(I, J)) != 0) {
        N = add(N, 1);
        KG(IND2(I, J)) = N;
      }
    }
  }
}

void number_all_by_columns(KnotArray& KG) {
  std::int32_t N = 0;
  for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
    for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I) {
      KG(IND2(I, J)) = 0;
      if (KG(IND1(I, J)) != 0) {
        N = add(N, 1);
        KG(IND2(I, J)) = N;
      }
    }
  }
}

std::int32_t bandwidth(const KnotArray& KG) {
  std::int32_t NB = 0;
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I) {
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J) {
      const std::int32_t L = KG(IND2(I, J));
      if (L == 0) continue;
      for (std::int32_t DI = -1; DI <= 1; ++DI) {
        for (std::int32_t DJ = -1; DJ <= 1; ++DJ) {
          if (DI == 0 && DJ == 0) continue;
          const std::int32_t I2 = add(I, DI);
          const std::int32_t J2 = add(J, DJ);
          std::int32_t FLAG = 0;
          CHKIJ(GRIDDIM.NROWS, GRIDDIM.NCOLS, I2, J2, FLAG);
          if (FLAG != 0) continue;
          const std::int32_t L2 = KG(IND2(I2, J2));
          // Each pair is met from both ends, so the positive difference suffices. In a full 4-row
          // grid numbered by columns, (1,1) and (2,2) hold 1 and 6, giving 5.
          if (L2 != 0 && sub(L2, L) > NB) NB = sub(L2, L);
        }
      }
    }
  }
  return NB;
}

}  // namespace vaskel0
