// The choice of the flow points from ADJUST.AUX and the net-flow test.
#include <cmath>

#include "console.hpp"
#include "files.hpp"
#include "freeformat.hpp"
#include "vaskel2_steps.hpp"

namespace suite::vaskel2 {

void choose_flow_points(Vaskel2Run& run, RecordSource& adjust,
                        std::int32_t NFADJ) {
  FlowTable& t = run.flows;
  t.NFLOW = 0;
  run.QNET = 0.0f;
  run.QABS = 0.0f;
  // Every record is read into the same row, column and flux, accepted or
  // not: a value left empty keeps what the record before gave it.
  FlowPoint f;
  for (std::int32_t r = 1; r <= NFADJ; ++r) {
    if (t.NFLOW == MAX_FLOW_POINTS) {
      say(R"L((" Only the first 9 flux points will be processed.",/))L");
      return;
    }
    read_flow_point(adjust, false, f);
    if (run.kg.code(f.knot()) != 2) continue;  // outside the grid reads 0
    t.NFLOW = add(t.NFLOW, 1);
    t.point(t.NFLOW) = f;
    run.QNET += f.FLUX;
    run.QABS += std::fabs(f.FLUX);
  }
}

float relative_error(const Vaskel2Run& run) {
  if (run.QABS == 0.0f) return 0.0f;
  return std::fabs(run.QNET) / run.QABS;
}

void refuse_net_flow(float RELERR) {
  say(R"L((/," The processing is aborted because the net flow through all the"))L");
  say(R"L((" flow points is not zero. Its relative error is :",F5.1," % .",/))L",
      {100.0f * RELERR});
  OutputFile lose = OutputFile::create_new("LOSE.AUX");
  write_free(lose, {GRIDDIM.NROWS});
  lose.close();
  end_program(0);
}

}  // namespace suite::vaskel2
