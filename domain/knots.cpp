#include "knots.hpp"

#include "files.hpp"

namespace suite {

bool probe_opier() {
  // Only whether the file opens counts; the handle is dropped at once.
  return InputFile::try_open("OPIER.AUX").has_value();
}

namespace {

// True when the knot's 5x5 square (the knot itself left out) holds no land
// knot and, when LOPIER, its eight neighbours are all water knots.
bool square_is_wet(const KnotArray& kg, std::int32_t I, std::int32_t J,
                   bool LOPIER) {
  for (std::int32_t DI = -2; DI <= 2; ++DI)
    for (std::int32_t DJ = -2; DJ <= 2; ++DJ) {
      if (DI == 0 && DJ == 0) continue;
      if (kg.code(I + DI, J + DJ) == 0) return false;
    }
  if (LOPIER)
    for (std::int32_t DI = -1; DI <= 1; ++DI)
      for (std::int32_t DJ = -1; DJ <= 1; ++DJ) {
        if (DI == 0 && DJ == 0) continue;
        if (kg.code(I + DI, J + DJ) != 1) return false;
      }
  return true;
}

bool touches_non_numerical(const KnotArray& kg, std::int32_t I,
                           std::int32_t J) {
  for (std::int32_t DI = -1; DI <= 1; ++DI)
    for (std::int32_t DJ = -1; DJ <= 1; ++DJ) {
      if (DI == 0 && DJ == 0) continue;
      if (kg.num(I + DI, J + DJ) == 0) return true;
    }
  return false;
}

}  // namespace

void mark_numerical_knots(KnotArray& kg, bool LOPIER) {
  // Rows and columns 3..N-2 only, so every square examined lies in the grid
  // (I and J stay far from the 32-bit limits: the grid holds 5000 knots).
  const std::int32_t last_row = GRIDDIM.NROWS - 2;
  const std::int32_t last_col = GRIDDIM.NCOLS - 2;
  for (std::int32_t I = 3; I <= last_row; ++I)
    for (std::int32_t J = 3; J <= last_col; ++J) {
      if (kg.code(I, J) == 0) continue;
      if (square_is_wet(kg, I, J, LOPIER)) kg.at(2, I, J) = 1;
    }
  // Edges: a knot set to 2 here is still non-zero for the knots after it.
  for (std::int32_t I = 3; I <= last_row; ++I)
    for (std::int32_t J = 3; J <= last_col; ++J)
      if (kg.num(I, J) != 0 && touches_non_numerical(kg, I, J))
        kg.at(2, I, J) = 2;
}

}  // namespace suite
