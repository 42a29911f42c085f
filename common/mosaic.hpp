// The mosaic text form (one digit per knot, (80I1) per grid row) and the
// real grid field ((10E10.4) per grid row) over a layer of a grid array.
#pragma once

#include <cstdint>

#include "grid.hpp"
#include "records.hpp"

namespace suite {

// Layer 1..3 of a flat grid array, read or written row by row.
template <class T, std::size_t N>
void write_mosaic(RecordSink& sink, const Array<T, N>& a, int layer = 1);
template <class T, std::size_t N>
ReadStatus read_mosaic(RecordSource& source, Array<T, N>& a, int layer = 1);

template <std::size_t N>
void write_real_field(RecordSink& sink, const Array<float, N>& a, int layer = 1);
template <std::size_t N>
ReadStatus read_real_field(RecordSource& source, Array<float, N>& a, int layer = 1);

// Without branches: fatal on end of file or a malformed code.
template <class T, std::size_t N>
void read_mosaic_or_fail(RecordSource& source, Array<T, N>& a, int layer = 1) {
  ReadStatus s = read_mosaic(source, a, layer);
  if (s != ReadStatus::ok) read_failed(source, s);
}
template <std::size_t N>
void read_real_field_or_fail(RecordSource& source, Array<float, N>& a,
                             int layer = 1) {
  ReadStatus s = read_real_field(source, a, layer);
  if (s != ReadStatus::ok) read_failed(source, s);
}

}  // namespace suite

#include "mosaic_impl.hpp"
