// VASKEL2: the boundary field of a closed basin.
//
// Reads the domain with its flow points (ADJUST.AUX), refuses fluxes that do
// not cancel, marks the numerical knots, walks the coast from the start knot
// next to flow point 1 to each other flow point and adds that point's flux
// on the band around the walk, and writes FLOFLX.AUX and TEMEL1.AUX. A basin
// with an open boundary (REST.AUX) is left to VASKEL1.
#include <cstdint>

#include "domain_records.hpp"
#include "knots.hpp"
#include "run_state.hpp"
#include "suite.hpp"
#include "vaskel2_steps.hpp"

using namespace suite;
using namespace suite::vaskel2;

namespace {

Vaskel2Run run;  // 80 kB of tables: static storage, not the stack

}  // namespace

int main() {
  set_program_name("VASKEL2");

  // 1. A basin with an open boundary is not this program's.
  if (file_exists("REST.AUX")) end_program(0);

  // 2. ADJUST.AUX: the grid, the counts, the mosaic of knots into layer 1,
  //    the point groups (of no use here).
  InputFile adjust = InputFile::open("ADJUST.AUX");
  const AdjustHeader header = read_adjust_header(adjust, false);
  set_grid_dims(header.NROWS, header.NCOLS, "ADJUST.AUX");
  const AdjustCounts counts = read_adjust_counts(adjust);
  read_mosaic_or_fail(adjust, run.kg.KG, 1);
  skip_point_groups(adjust, counts);

  // 3. No flow-point record: nothing to do.
  if (counts.NFADJ == 0) end_program(0);

  // 4, 5. The flow points on coastal knots, nine at most.
  choose_flow_points(run, adjust, counts.NFADJ);
  adjust.close();

  // 6.
  if (run.flows.NFLOW == 0) {
    say(R"L((/," There is no flow point.",/))L");
    end_program(0);
  }

  // 7. The fluxes must cancel within 5 %.
  const float RELERR = relative_error(run);
  if (RELERR > 0.05f) refuse_net_flow(RELERR);

  // 8. The summary on the console.
  say("(/)");
  say(R"L((" No. of flow points at the coastal boundary is ",I2,"."))L",
      {run.flows.NFLOW});
  say("(/)");

  // 9. No numerical knots, no walk marks, no field yet.
  run.kg.fill_layer(2, 0);
  run.kg.fill_layer(3, 0);
  for (std::int32_t L = 1; L <= GRIDDIM.NCELLS; ++L) run.FIELD(L) = 0.0f;

  // 10. The numerical knots and their edges in layer 2 (stricter when
  //     OPIER.AUX opens).
  run.LOPIER = probe_opier();
  mark_numerical_knots(run.kg, run.LOPIER);

  // 11. Flow point 1 fixes the start knot; every later one is walked to
  //     from there and its flux laid on the band.
  for (std::int32_t k = 1; k <= run.flows.NFLOW; ++k) {
    if (const std::int32_t e = analyse_flow_point(run, k))
      report_flow_point(run, k, e);
    if (k == 1) continue;
    if (!sense_of_circulation(run.kg, run.flows.point(1).knot(),
                              run.anchor(1), run.S, run.ISENSE))
      refuse_circulation(run, header.NROWS);
    if (const std::int32_t e = build_band(run, k))
      report_flow_point(run, k, e);
    add_band_flux(run, k);
  }

  // 12, 13. FLOFLX.AUX, then TEMEL1.AUX with the boundary field.
  write_outputs(run);

  // 14.
  end_program(0);
}
