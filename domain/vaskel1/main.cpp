// VASKEL1: the boundary field of a basin with an open boundary.
//
// Reads the open-boundary parts (REST.AUX), the continuous inflow
// (FLOWCON.AUX, when present) and the domain with its flow points
// (ADJUST.AUX), marks the numerical knots, then walks to every flow point and
// distributes its flux (flow.hpp), and writes FLOFLX.AUX and TEMEL1.AUX.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "domain_records.hpp"
#include "flow.hpp"
#include "knots.hpp"
#include "part_profile.hpp"
#include "run_state.hpp"
#include "suite.hpp"

using namespace suite;

namespace {

Vaskel1Run run;  // 100 kB of tables: static storage, not the stack

// Every knot the flow points will use must lie in the grid and every flow
// point must name a part that was read: checked before anything is written.
void check_flow_points(const Vaskel1Run& r) {
  for (std::int32_t K = 1; K <= r.flows.NFLOW; ++K) {
    const FlowPoint& f = r.flows.point(K);
    const bool inflow = r.LINFLOW && K == 1;
    const char* file = inflow ? "FLOWCON.AUX" : "ADJUST.AUX";
    require_in_grid(f.knot(), "flow point " + std::to_string(K), file);
    if (f.FPART < 1 || f.FPART > r.parts.NPARTS)
      fatal(Fault::bad_input,
            "flow point " + std::to_string(K) + " names part " +
                std::to_string(f.FPART) + ", but REST.AUX holds parts 1 to " +
                std::to_string(r.parts.NPARTS),
            "check flow points", file);
    OpenPart p = r.parts.part(f.FPART);
    const std::string part = "part " + std::to_string(f.FPART);
    // The part's profile takes one value per knot: a number of steps that
    // gives no knot, or more knots than a profile holds, is refused here.
    if (p.PNSTEP < 0)
      fatal(Fault::bad_input,
            part + " has a negative number of steps (" + std::to_string(p.PNSTEP) + ")",
            "check parts", "REST.AUX");
    if (p.PNSTEP >= ProfileArray::capacity)
      fatal(Fault::capacity,
            part + " has more than " + std::to_string(ProfileArray::capacity) + " knots",
            "check parts", "REST.AUX");
    require_in_grid(p.start(), "start knot of " + part, "REST.AUX");
    // A single step beyond the grid's size puts the end knot outside it.
    const std::int64_t drow = std::int64_t{p.PSTEP} * p.PDROW;
    const std::int64_t dcol = std::int64_t{p.PSTEP} * p.PDCOL;
    if (p.PNSTEP > 0 && (std::llabs(drow) >= GRIDDIM.NROWS || std::llabs(dcol) >= GRIDDIM.NCOLS))
      fatal(Fault::bad_input,
            "end knot of " + part + " lies outside the grid of " +
                std::to_string(GRIDDIM.NROWS) + " rows and " +
                std::to_string(GRIDDIM.NCOLS) + " columns: one step of the part leaves it",
            "check knots", "REST.AUX");
    compute_part_end(p);
    require_in_grid(p.end(), "end knot of " + part, "REST.AUX");
  }
  if (r.LINFLOW)
    require_in_grid({r.REFROW, r.REFCOL}, "reference knot", "FLOWCON.AUX");
}

}  // namespace

int main() {
  set_program_name("VASKEL1");

  // 1. Nothing read yet.
  run.parts.NPARTS = 0;
  run.flows.NFLOW = 0;

  // 2. The open-boundary parts; without REST.AUX or a part, nothing to do.
  {
    std::optional<InputFile> rest = InputFile::try_open("REST.AUX");
    if (!rest) end_program(0);
    run.parts = read_rest(*rest);
    rest->close();
  }
  if (run.parts.NPARTS == 0) end_program(0);

  // 3. The continuous inflow, flow point 1 of part 1 (its field is read at
  //    step 12, so the file stays open).
  run.LINFLOW = file_exists("FLOWCON.AUX");
  std::optional<InputFile> flowcon;
  if (run.LINFLOW) {
    flowcon = InputFile::try_open("FLOWCON.AUX");
    if (!flowcon) end_program(0);
    run.flows.NFLOW = 1;
    const FlowconHeader h = read_flowcon_header(*flowcon);
    run.REFROW = h.REFROW;
    run.REFCOL = h.REFCOL;
    run.INFLUX = h.INFLUX;
    FlowPoint& inflow = run.flows.point(1);
    inflow.FROW = h.FROW;
    inflow.FCOL = h.FCOL;
    inflow.FLUX = -h.INFLUX;
    inflow.FPART = 1;
    inflow.FSIGN = -1;
  }

  // 4. ADJUST.AUX: the grid and the counts. A negative number of flow-point
  //    records counts as none.
  InputFile adjust = InputFile::open("ADJUST.AUX");
  const AdjustHeader header = read_adjust_header(adjust, false);
  set_grid_dims(header.NROWS, header.NCOLS, "ADJUST.AUX");
  const AdjustCounts counts = read_adjust_counts(adjust);
  run.NFADJ = counts.flow_records();
  const std::int64_t nflow = std::int64_t{run.flows.NFLOW} + run.NFADJ;

  // 5. No flow point, or more than the tables hold.
  if (nflow == 0) end_program(0);
  if (nflow > MAX_FLOW_POINTS) {
    say(R"L((/," The number of flow points must be less than 9."))L");
    end_program(0);
  }
  run.flows.NFLOW = narrow(nflow);

  // 6. The mosaic of knots into layer 1.
  read_mosaic_or_fail(adjust, run.kg.KG, 1);

  // 7. The point groups are of no use here.
  skip_point_groups(adjust, counts);

  // 8. The flow points of ADJUST.AUX, behind the continuous inflow.
  const std::int32_t KFIRST = run.LINFLOW ? 2 : 1;
  for (std::int32_t K = KFIRST; K <= run.flows.NFLOW; ++K)
    run.flows.point(K) = read_flow_point(adjust, true);
  adjust.close();
  check_flow_points(run);

  // 9. The summary on the console.
  say("(/)");
  if (run.LINFLOW) say(R"L((" There exists a continuous inflow of water."))L");
  say(R"L((" No. of flow points at the coastal boundary is",I2,"."))L",
      {run.LINFLOW ? run.flows.NFLOW - 1 : run.flows.NFLOW});
  say(R"L((" No. of parts of the open boundary is",I2,".",/))L",
      {run.parts.NPARTS});

  // 10. The end knots of the parts.
  for (std::int32_t K = 1; K <= run.parts.NPARTS; ++K)
    compute_part_end(run.parts.part(K));

  // 11. No walk marks, no field, no numerical knots yet.
  run.kg.fill_layer(3, 0);
  for (std::int32_t L = 1; L <= GRIDDIM.NCELLS; ++L) run.FIELD(L) = 0.0f;
  run.kg.fill_layer(2, 0);

  // 12. The field of the continuous inflow.
  if (run.LINFLOW) {
    read_real_field_or_fail(*flowcon, run.INFIELD, 1);
    flowcon->close();
  }

  // 13. OPIER.AUX: whether it opens, nothing more.
  run.LOPIER = probe_opier();

  // 14. The numerical knots and their edges in layer 2.
  mark_numerical_knots(run.kg, run.LOPIER);

  // 15. Every flow point: the walk to it and the distribution of its flux.
  run_flow_points(run);

  // 16, 17. FLOFLX.AUX, then TEMEL1.AUX with the boundary field.
  write_outputs(run);

  // 18.
  end_program(0);
}
