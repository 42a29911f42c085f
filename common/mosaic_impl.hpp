// Row-by-row walks of the mosaic and real-field forms (templates).
#pragma once

#include <vector>

namespace suite {

namespace detail {
// Knots to skip before the given layer: with 20 rows of 30 columns, layer 1 gives 0 and layer 3
// gives 1200.
inline std::int32_t layer_offset(int layer) {
  return mul(layer - 1, GRIDDIM.NCELLS);
}
}  // namespace detail

template <class T, std::size_t N>
void write_mosaic(RecordSink& sink, const Array<T, N>& a, int layer) {
  const std::int32_t off = detail::layer_offset(layer);
  RowScratch<Value> scratch;
  std::vector<Value>& row = scratch.get();
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i) {
    row.clear();
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j)
      row.emplace_back(static_cast<std::int32_t>(a(add(IND1(i, j), off))));
    // One call per grid row, so each row starts a new record; 100 columns make records of 80 and
    // 20 digits. A value outside 0 to 9 does not fit its column and becomes an asterisk, which
    // read_mosaic reports as malformed.
    write(sink, "(80I1)", row);
  }
}

// On a failure the rows before the failing one are already stored in the array; the failing row is
// not, because it is read into scratch first.
template <class T, std::size_t N>
ReadStatus read_mosaic(RecordSource& source, Array<T, N>& a, int layer) {
  const std::int32_t off = detail::layer_offset(layer);
  RowScratch<std::int32_t> codes_scratch;
  RowScratch<Target> targets_scratch;
  std::vector<std::int32_t>& codes = codes_scratch.get();
  std::vector<Target>& targets = targets_scratch.get();
  codes.resize(static_cast<std::size_t>(GRIDDIM.NCOLS));
  // The targets point into codes, so codes must have its full size before this loop and must not
  // be resized afterwards.
  for (auto& c : codes) targets.emplace_back(c);
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i) {
    ReadStatus s = read(source, "(80I1)", targets);
    if (s != ReadStatus::ok) return s;
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j)
      a(add(IND1(i, j), off)) =
          narrow<T>(codes[static_cast<std::size_t>(j - 1)]);
  }
  return ReadStatus::ok;
}

template <std::size_t N>
void write_real_field(RecordSink& sink, const Array<float, N>& a, int layer) {
  const std::int32_t off = detail::layer_offset(layer);
  RowScratch<Value> scratch;
  std::vector<Value>& row = scratch.get();
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i) {
    row.clear();
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j)
      row.emplace_back(a(add(IND1(i, j), off)));
    // A negative value fills all 10 columns (-0.5 gives -.5000E+00), so neighbours may touch and
    // only the column positions separate them.
    write(sink, "(10E10.4)", row);
  }
}

template <std::size_t N>
ReadStatus read_real_field(RecordSource& source, Array<float, N>& a, int layer) {
  const std::int32_t off = detail::layer_offset(layer);
  RowScratch<float> values_scratch;
  RowScratch<Target> targets_scratch;
  std::vector<float>& values = values_scratch.get();
  std::vector<Target>& targets = targets_scratch.get();
  values.resize(static_cast<std::size_t>(GRIDDIM.NCOLS));
  for (auto& v : values) targets.emplace_back(v);
  for (std::int32_t i = 1; i <= GRIDDIM.NROWS; ++i) {
    // A field without a point takes its last four digits as decimals: 12345 reads as 1.2345.
    ReadStatus s = read(source, "(10E10.4)", targets);
    if (s != ReadStatus::ok) return s;
    for (std::int32_t j = 1; j <= GRIDDIM.NCOLS; ++j)
      a(add(IND1(i, j), off)) = values[static_cast<std::size_t>(j - 1)];
  }
  return ReadStatus::ok;
}

}  // namespace suite
