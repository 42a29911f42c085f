/*
 * Writes the outcome of the chain: the finished field, or a diagnosis of why the parts could not
 * be joined. write_boundary_field returns to its caller, while the three report functions end the
 * program, so a run leaves one diagnosis at most. They print the part table and the knot layers as
 * the chain left them, not as they were read.
 */
#include "reports.hpp"

#include <cmath>

#include "console.hpp"
#include "errors.hpp"
#include "files.hpp"
#include "mosaic.hpp"
#include "outputs.hpp"

namespace suite::balflow {

namespace {

constexpr std::string_view LOOK_INTO =
    R"L((" Look into file ANALYSIS.AUX for the diagnostic of errors."))L";

}  // namespace

void write_boundary_field(const BalflowRun& run) {
  // Finite flows can still add up to infinity along the chain. The whole field is tested before
  // the file is created, so no half-written field is left behind.
  for (std::int32_t L = 1; L <= GRIDDIM.NCELLS; ++L)
    if (!std::isfinite(run.FIELD(L)))
      fatal(Fault::bad_input,
            "the boundary field goes beyond the range of 32-bit reals: the "
            "flows of REST.AUX and CORRECT.AUX are too large",
            "write", "TEMEL2.AUX");
  OutputFile temel = OutputFile::create_new("TEMEL2.AUX");
  write(temel, "(10I4)", {std::int32_t{1}});
  write_real_field(temel, run.FIELD);
  temel.close();
}

void report_end_knot(const BalflowRun& run, Knot end_knot) {
  OutputFile opis = OutputFile::create_new("OPIS.AUX");
  write(opis, R"L((" The point of open boundary:",2I4,"  is not surrounded"))L",
        {end_knot.row, end_knot.col});
  write(opis, R"L((1X,"by the other points of an open boundary."))L");
  write(opis, R"L((1X,"Look at the mosaic of knots. The points of open"))L");
  // Inside the quoted format text a doubled quote stands for one, so the line shows "3".
  write(opis, R"L((1X,"boundary have the code ""3"".",/))L");
  // Layer 1 already holds the code 3 that check_part_knots put on the part knots, so the picture
  // can differ from ADJUST.AUX.
  dump_layer(opis, run.kg, 1);
  finish_diagnosis(opis, LOOK_INTO);
}

void report_end_points(const BalflowRun& run, Knot E) {
  say(R"L((1X,"There are inconsistencies with the open boundary.",/))L");
  OutputFile opis = OutputFile::create_new("OPIS.AUX");
  write(opis,
        R"L((" All points of the open boundary are between the following endpoints:",/))L");
  write(opis, R"L(("       begining      finishing",/))L");
  // The chain may have reversed some parts by now, so their two end knots can appear in the
  // opposite order to REST.AUX.
  for (std::int32_t k = 1; k <= run.parts.NPARTS; ++k) {
    const OpenPart& p = run.parts.part(k);
    write(opis, R"L((I4,".",2X,2I4,2X,2I4))L",
          {k, p.PSROW, p.PSCOL, p.PEROW, p.PECOL});
  }
  write(opis, "(/)");
  write(opis, R"L((" The point",2I4," should coincide with another end-point."))L",
        {E.row, E.col});
  opis.close();
  say(LOOK_INTO);
  end_program(0);
}

void report_walk(const BalflowRun& run, std::int32_t K) {
  const OpenPart& p = run.parts.part(K);
  // After the last part the round closes at part 1. Its saved start knot is used because the chain
  // may have swapped the ends of part 1 in the table; of three parts, K = 3 takes first_start and
  // K = 1 the start of part 2.
  const Knot next =
      K < run.parts.NPARTS ? run.parts.part(add(K, 1)).start() : run.first_start;
  OutputFile opis = OutputFile::create_new("OPIS.AUX");
  write(opis, R"L((" The following two open boundary points should be"))L");
  write(opis, R"L((" connected to the coastal boundary points.",/))L");
  write(opis, "(10I4)", {p.PEROW, p.PECOL});
  write(opis, "(10I4)", {next.row, next.col});
  write(opis, "(/)");
  write(opis, R"L((" And look at the unsuccessful try!",/))L");
  // The chain clears layer 3 before each walk, so these marks belong to the failed walk alone.
  dump_layer(opis, run.kg, 3);
  finish_diagnosis(opis, LOOK_INTO);
}

}  // namespace suite::balflow
