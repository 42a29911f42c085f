// Grid dimensions and flat grid arrays.
//
// A grid quantity is a flat array of NCELLS knots per layer, stored row by
// row with the column running fastest, up to three layers one after another.
// IND1, IND2 and IND3 give the 1-based position of knot (I, J) in layer 1, 2
// or 3; they read GRIDDIM at every call and check nothing but that the
// position fits 32 bits. The caller's array access checks the position
// against the whole array, so IND1(I, NCOLS+1) still addresses (I+1, 1).
#pragma once

#include <cstdint>
#include <string_view>

#include "checked.hpp"

namespace suite {

struct GridDim {
  std::int32_t NROWS = 0;
  std::int32_t NCOLS = 0;
  std::int32_t NCELLS = 0;
  std::int32_t spare = 0;  // the fourth word; nothing uses it
};

extern GridDim GRIDDIM;

inline constexpr std::int32_t MAX_KNOTS = 5000;

// Sets NROWS, NCOLS and NCELLS right after the grid file's first record was
// read; a dimension below 1 or more than 5000 knots is fatal, naming the file.
void set_grid_dims(std::int32_t nrows, std::int32_t ncols, std::string_view file);

// Inline: they are called for every knot a program visits.
inline std::int32_t IND1(std::int32_t I, std::int32_t J,
                         const SrcLoc& where = SrcLoc::current()) {
  return narrow<std::int32_t>(
      (std::int64_t{I} - 1) * GRIDDIM.NCOLS + std::int64_t{J}, where);
}
inline std::int32_t IND2(std::int32_t I, std::int32_t J,
                         const SrcLoc& where = SrcLoc::current()) {
  return narrow<std::int32_t>(
      std::int64_t{IND1(I, J, where)} + GRIDDIM.NCELLS, where);
}
inline std::int32_t IND3(std::int32_t I, std::int32_t J,
                         const SrcLoc& where = SrcLoc::current()) {
  return narrow<std::int32_t>(
      std::int64_t{IND1(I, J, where)} + 2 * std::int64_t{GRIDDIM.NCELLS}, where);
}

// A grid array of Layers layers of 5000 knots, indexed from 1.
template <class T, int Layers>
using GridArray = Array<T, static_cast<std::size_t>(MAX_KNOTS) * Layers>;

}  // namespace suite
