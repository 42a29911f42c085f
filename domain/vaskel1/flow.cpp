// The flow points of a VASKEL1 run and what the run leaves behind.
#include "flow.hpp"

#include "flow_steps.hpp"
#include "outputs.hpp"

namespace suite {

void run_flow_points(Vaskel1Run& run) {
  for (std::int32_t KF = 1; KF <= run.flows.NFLOW; ++KF) {
    vaskel1::Approach a = vaskel1::approach_flow_point(run, KF);
    vaskel1::distribute_flux(run, KF, a);
  }
}

void write_outputs(Vaskel1Run& run) {
  require_finite_field(run.FIELD, run.LINFLOW ? "ADJUST.AUX and FLOWCON.AUX" : "ADJUST.AUX");
  // The flux as read, its sign turned for an ordinary flow point and kept
  // for the continuous inflow (the side probe turns FLUX and FSIGN alike).
  Array<FluxEntry, MAX_FLOW_POINTS> entries;
  for (std::int32_t i = 1; i <= run.flows.NFLOW; ++i) {
    const FlowPoint& f = run.flows.point(i);
    entries(i) = {f.FROW, f.FCOL, static_cast<float>(f.FSIGN) * f.FLUX};
  }
  write_flux_list(std::span<const FluxEntry>(
      entries.data(), static_cast<std::size_t>(run.flows.NFLOW)));
  rewrite_basin_file(run.FIELD);
}

}  // namespace suite
