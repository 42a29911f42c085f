// Writes 5000 values in the suite's layouts into memory and reads them back.
// tests/bench/records_bench.f90 does the same work with gfortran's formatted
// I/O; tests/bench/run-bench.sh prints the two side by side. Keep the values,
// the layouts and the records per write the same on both sides.
#include <benchmark/benchmark.h>

#include "grid.hpp"
#include "mosaic.hpp"
#include "records.hpp"

namespace {

using namespace suite;

// A 50x100 grid: 5000 knots, 100 values per grid row.
void setup_grid() {
  // GRIDDIM is global and shared by both benchmarks, so it goes back to its defaults before the
  // dimensions are set.
  GRIDDIM = GridDim{};
  set_grid_dims(50, 100, "bench");
}

// The reals of every layout: -899.63 up to 950.0, signs and magnitudes mixed.
float bench_value(std::int32_t k) {
  return 0.37f * static_cast<float>(k) - 900.0f;
}

// A real grid field: each grid row is one write of (10E10.4), ten records.
void BM_RealField(benchmark::State& state) {
  setup_grid();
  static GridArray<float, 1> field;
  for (std::int32_t k = 1; k <= GRIDDIM.NCELLS; ++k) field(k) = bench_value(k);
  for (auto _ : state) {
    StringSink out;
    write_real_field(out, field);
    TextSource in(out.file_text());
    static GridArray<float, 1> back;
    benchmark::DoNotOptimize(read_real_field(in, back));
  }
  state.SetItemsProcessed(state.iterations() * GRIDDIM.NCELLS);
}
BENCHMARK(BM_RealField)->Unit(benchmark::kMillisecond);

// A mosaic: each grid row is one write of (80I1), a record of 80 codes and
// one of 20.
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

// Plot segment records as SKELDA8 writes them to CRTEZ.AUX: 1250 writes of
// (4F7.2,I2), four of the 5000 reals and a code each.
void BM_PlotSegments(benchmark::State& state) {
  constexpr std::int32_t segments = MAX_KNOTS / 4;
  static Array<float, MAX_KNOTS> xy;
  static Array<std::int32_t, segments> code;
  for (std::int32_t k = 1; k <= MAX_KNOTS; ++k) xy(k) = bench_value(k);
  for (std::int32_t s = 1; s <= segments; ++s) code(s) = s % 5;
  for (auto _ : state) {
    StringSink out;
    for (std::int32_t s = 1; s <= segments; ++s) {
      const std::int32_t k = 4 * s - 3;
      write(out, "(4F7.2,I2)",
            {xy(k), xy(k + 1), xy(k + 2), xy(k + 3), code(s)});
    }
    TextSource in(out.file_text());
    static Array<float, MAX_KNOTS> xy_back;
    static Array<std::int32_t, segments> code_back;
    for (std::int32_t s = 1; s <= segments; ++s) {
      const std::int32_t k = 4 * s - 3;
      benchmark::DoNotOptimize(
          read(in, "(4F7.2,I2)",
               {xy_back(k), xy_back(k + 1), xy_back(k + 2), xy_back(k + 3),
                code_back(s)}));
    }
  }
  state.SetItemsProcessed(state.iterations() * MAX_KNOTS);
}
BENCHMARK(BM_PlotSegments)->Unit(benchmark::kMillisecond);

}  // namespace
