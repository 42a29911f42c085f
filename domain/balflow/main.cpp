// BALFLOW: the flows through the parts of the open boundary balanced to
// zero net flow, and the boundary field built along the open boundary.
//
// Reads the parts (REST.AUX) and the user's corrections (CORRECT.AUX), warns
// of a large correction and, in an interactive run, offers to abort
// (abort_dialogue.hpp); then matches the parts with the mosaic of ADJUST.AUX
// and settles the sense of the flows (mosaic_check.hpp), chains the parts
// round the basin (chain.hpp) and writes TEMEL2.AUX or a diagnosis in
// OPIS.AUX (reports.hpp). The one argument: 0 or less an interactive run,
// 1 or more an unattended one.
#include <cstdint>
#include <optional>

#include "abort_dialogue.hpp"
#include "balance.hpp"
#include "chain.hpp"
#include "mosaic_check.hpp"
#include "reports.hpp"
#include "run_state.hpp"
#include "suite.hpp"

using namespace suite;
using namespace suite::balflow;

namespace {

BalflowRun run;  // 100 kB of tables: static storage, not the stack

}  // namespace

int main(int argc, char** argv) {
  set_program_name("BALFLOW");

  // 1. The argument chooses an interactive or an unattended run.
  const std::optional<std::int16_t> mode = read_runmode(argc, argv);
  if (!mode) {
    say_no_arguments();
    end_program(0);
  }
  run.RUNMODE = *mode;

  // 2. The parts of the open boundary; without REST.AUX nothing to do.
  {
    std::optional<InputFile> rest = InputFile::try_open("REST.AUX");
    if (!rest) end_program(0);
    run.parts = read_parts(*rest);
    rest->close();
  }

  // 3. Nothing to balance: no part, or a single part with a net flow.
  if (run.parts.NPARTS == 0) end_program(0);
  if (run.parts.NPARTS == 1 && run.parts.part(1).KIND < 3) end_program(0);
  run.first_start = run.parts.part(1).start();

  // 4. The user's corrections of the flows.
  {
    std::optional<InputFile> correct = InputFile::try_open("CORRECT.AUX");
    if (correct) {
      run.LCORR = true;
      apply_corrections(run.parts, *correct);
      correct->close();
    }
  }

  // 5. No flow at all: nothing to do.
  const float SABS_ALL = total_flow(run.parts);
  if (SABS_ALL < 0.001f) end_program(0);
  const float EPS = 0.001f * SABS_ALL;
  require_known_kinds(run.parts);

  // 6. The net flow through the parts of kinds 1 and 2.
  const NetFlow net = net_flow(run.parts);
  bool LWARN = false;

  // 7. How much the balance changes the flows.
  if (net.any) LWARN = report_correction(correction_percent(net));

  // 8. A large correction in an interactive run: abort?
  if (run.RUNMODE <= 0 && LWARN && user_aborts(run.LCORR)) abort_processing();

  // 9. The balance.
  correct_flows(run.parts, net, EPS);

  // 10.
  say(R"L((1X,"There are",I2," parts of the open boundary.",/))L",
      {run.parts.NPARTS});

  // 11. The parts on the mosaic of knots, their end knots, the sense of
  //     the flows.
  read_domain(run);
  check_part_knots(run);
  orient_flows(run);

  // 12. The chain round the basin and the boundary field.
  chain_parts(run);

  // 13.
  write_boundary_field(run);
  end_program(0);
}
