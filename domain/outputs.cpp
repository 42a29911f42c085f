/*
 * Writes a run's results, or the pieces of a report that ends it. For results,
 * require_finite_field belongs before the two file writers, since it stops the run while no output
 * exists yet. For a report, begin_diagnosis hands over an open file, the dump and text functions
 * append to it, and finish_diagnosis closes it. Loops take their bounds from the shared GRIDDIM,
 * which must already be set.
 */
#include "outputs.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "console.hpp"
#include "errors.hpp"
#include "freeformat.hpp"
#include "mosaic.hpp"

namespace suite {

void require_finite_field(const GridArray<float, 1>& FIELD, std::string_view inputs) {
  for (std::int32_t L = 1; L <= GRIDDIM.NCELLS; ++L)
    if (!std::isfinite(FIELD(L)))
      fatal(Fault::bad_input,
            "the boundary field goes beyond the range of 32-bit reals: the "
            "fluxes of " + std::string(inputs) + " are too large",
            "write", "TEMEL1.AUX");
}

void write_flux_list(std::span<const FluxEntry> entries) {
  OutputFile floflx = OutputFile::create_new("FLOFLX.AUX");
  for (const FluxEntry& e : entries)
    write(floflx, "(2I4,E12.4)", {e.row, e.col, e.flux});
  floflx.close();
}

void rewrite_basin_file(const GridArray<float, 1>& FIELD) {
  float T1 = 0.0f;
  float T2 = 0.0f;
  float XL = 0.0f;
  {
    // The parameters exist only in the old file, so they are read, and that file closed, before
    // commit replaces it.
    InputFile old = InputFile::open("TEMEL1.AUX");
    read_free_or_fail(old, {T1, T2, XL});
    old.close();
  }
  ReplacementFile temel("TEMEL1.AUX");
  write(temel, "(3E12.4,I4)", {T1, T2, XL, std::int32_t{1}});
  write_real_field(temel, FIELD);
  temel.commit();
}

OutputFile begin_diagnosis(std::int32_t ERRIDX) {
  OutputFile opis = OutputFile::create_new("OPIS.AUX");
  write(opis, R"L((" The value of the error index: ",I3,/))L", {ERRIDX});
  return opis;
}

void dump_layer(RecordSink& sink, const KnotArray& kg, int layer) {
  write_mosaic(sink, kg.KG, layer);
}

void dump_layer_fields(RecordSink& sink, const KnotArray& kg, int layer,
                       std::string_view layout) {
  // Layers follow one another in KG, NCELLS values each: on a 9x12 grid, layer 3 begins after 2 *
  // 108 = 216 values.
  const std::int32_t off = mul(layer - 1, GRIDDIM.NCELLS);
  RowScratch<Value> scratch;
  std::vector<Value>& row = scratch.get();
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I) {
    // The buffer is reused; without this, each write would repeat the earlier rows.
    row.clear();
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
      row.emplace_back(kg.KG(add(IND1(I, J), off)));
    write(sink, layout, row);
  }
}

// Overwrites codes in the caller's array, so a dump of the plain codes has to come earlier.
void dump_numerical_knots(RecordSink& sink, KnotArray& kg) {
  for (std::int32_t I = 1; I <= GRIDDIM.NROWS; ++I)
    for (std::int32_t J = 1; J <= GRIDDIM.NCOLS; ++J)
      if (kg.num(I, J) != 0) kg.at(1, I, J) = 10;
  dump_layer(sink, kg, 1);
}

void write_needs_numerical_knots(RecordSink& sink, KnotArray& kg) {
  write(sink,
        R"L((" must be surrounded by numerical knots denoted by  an asterix.",/))L");
  dump_numerical_knots(sink, kg);
}

void write_unsuccessful_try(RecordSink& sink) {
  write(sink, R"L((" And look at the unsuccessful try!",/))L");
}

void finish_diagnosis(OutputFile& opis, std::string_view console_line) {
  opis.close();
  say("(/)");
  say(console_line);
  end_program(0);
}

}  // namespace suite
