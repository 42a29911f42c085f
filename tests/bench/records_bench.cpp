// Writes and reads back a 5000-knot real grid field and mosaic in memory.
#include <benchmark/benchmark.h>

#include "grid.hpp"
#include "mosaic.hpp"
#include "records.hpp"

namespace {

using namespace suite;

void setup_grid() {
  // GRIDDIM is global and shared by both benchmarks, so it goes back to its defaults before the
  // dimensions are set.
  GRIDDIM = GridDim{};
  set_grid_dims(50, 100, "bench");
}

void BM_RealField(benchmark::State& state) {
  setup_grid();
  static GridArray<float, 1> field;
  // Values climb from -899.63 at k = 1 to about 950 at k = 5000, so both signs occur.
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k) field(k) = 0.37f * static_cast<float>(k) - 900.0f;
  for (auto _ : state) {
    // A fresh sink per pass keeps earlier text out of what is read back.
    StringSink out;
    write_real_field(out, field);
    TextSource in(out.file_text());
    static GridArray<float, 1> back;
    benchmark::DoNotOptimize(read_real_field(in, back));
  }
  // One item is one knot written and read back.
  state.SetItemsProcessed(state.iterations() * GRIDDIM.NCELLS);
}
BENCHMARK(BM_RealField)->Unit(benchmark::kMillisecond);

void BM_Mosaic(benchmark::State& state) {
  setup_grid();
  static GridArray<std::int32_t, 1> codes;
  // Codes cycle 1, 2, 3, 4, 0, so consecutive knots always differ.
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k) codes(k) = k % 5;
  for (auto _ : state) {
    StringSink out;
    write_mosaic(out, codes);
    TextSource in(out.file_text());
    static GridArray<std::int32_t, 1> back;
    benchmark::DoNotOptimize(read_mosaic(in, back));
  }
  state.SetItemsProcessed(state.iterations() * GRIDDIM.NCELLS);
}
BENCHMARK(BM_Mosaic)->Unit(benchmark::kMillisecond);

}  // namespace
