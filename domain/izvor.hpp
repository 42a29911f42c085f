// The grid file IZVOR.AUX: the grid header, the integer list record and the
// mosaic of knots.
//
//   record 1   free format   NROWS NCOLS K XMIN XMAX YMIN
//   record 2   free format   NLIST, then NLIST integers (over several lines)
//   3 and on   mosaic form   NROWS grid rows of NCOLS one-digit codes
//
// Each piece is read by a function of its own that returns the read status,
// so that every program decides for itself what a missing file, a short
// header or a malformed record means (silent end, fatal error). The
// *_or_fail forms are for reads without a branch: any failure is fatal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "files.hpp"
#include "mosaic.hpp"
#include "records.hpp"

namespace suite::izvor {

inline constexpr std::string_view FILE_NAME = "IZVOR.AUX";

// Record 1. Values not read keep these zeros.
struct Header {
  std::int32_t NROWS = 0;
  std::int32_t NCOLS = 0;
  std::int32_t K = 0;  // not used by any program
  float XMIN = 0.0f;
  float XMAX = 0.0f;
  float YMIN = 0.0f;
};

// Opens IZVOR.AUX; nothing when it cannot be opened.
std::optional<InputFile> try_open();
// Opens IZVOR.AUX; a missing file is fatal.
InputFile open();

// Record 1 as one free-format read of its first `count` values (1..6) in the
// order NROWS, NCOLS, K, XMIN, XMAX, YMIN: 6 for the whole header, fewer for a
// program that needs only the first values. The rest of the last line read is
// skipped.
ReadStatus read_header(RecordSource& source, Header& header, int count = 6);
void read_header_or_fail(RecordSource& source, Header& header, int count = 6);

// Record 2 as one free-format read whose length is its own first value:
// NLIST, then NLIST integers, all of them discarded. A count of zero or less
// reads nothing more.
ReadStatus skip_integer_list(RecordSource& source);
void skip_integer_list_or_fail(RecordSource& source);

// Fills GRIDDIM from the header; a grid outside 1..5000 knots is fatal.
void set_grid(const Header& header);

// The grid step DX = (XMAX - XMIN)/(NROWS - 1), the same along both axes.
// A grid of fewer than two rows has no grid step: fatal.
float grid_step(const Header& header);

// The mosaic into layer 1 of a knot array; GRIDDIM must be set.
template <class T, std::size_t N>
ReadStatus read_knot_codes(RecordSource& source, Array<T, N>& knots) {
  return read_mosaic(source, knots, 1);
}
template <class T, std::size_t N>
void read_knot_codes_or_fail(RecordSource& source, Array<T, N>& knots) {
  read_mosaic_or_fail(source, knots, 1);
}

}  // namespace suite::izvor
