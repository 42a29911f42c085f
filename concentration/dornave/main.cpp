// DORNAVE: registers a continuous concentration input along the coast as a
// new group of Bi-points in ZATON.AUX.
//
// The first run (no CENTRE.AUX yet) explains the sampling and hands the
// domain back; the second run reads the sampled coast, interpolates the
// samples onto the knots of the input and rewrites ZATON.AUX. Every end the
// program reaches by itself has exit status 0.
#include "continue.hpp"
#include "failure.hpp"
#include "interpolate.hpp"
#include "samples.hpp"
#include "suite.hpp"

using namespace dornave;

int main() {
  suite::set_program_name("DORNAVE");

  // 1. Nothing to do without a continuous input.
  if (!suite::file_exists("BOUNCON.AUX")) suite::end_program(0);

  // 2. No sampled coast yet: the first run.
  if (!suite::file_exists("CENTRE.AUX")) {
    first_run();
    suite::end_program(0);
  }

  static SecondRun run;

  // 3. The grid and its mosaic.
  if (!read_centre(run.KNOTS)) suite::end_program(0);

  // 4, 5. The coastal samples; a negative one is a failure.
  switch (read_samples(run.samples)) {
    case SampleReading::missing:
      suite::end_program(0);
    case SampleReading::negative:
      say_negative_sample();
      continuous_input_failed(run.NB4);
    case SampleReading::done:
      break;
  }

  // 6. No samples, no input.
  if (run.samples.NSAMP == 0) suite::end_program(0);

  // 7. The ends of the sampled stretch take their inner neighbours' values.
  use_inner_end_values(run.samples);

  // 8. The knots of the continuous input.
  run.NB4 = count_input_knots(run.KNOTS);
  if (run.NB4 == 0) suite::end_program(0);
  if (run.NB4 > MAX_INPUT_KNOTS) {
    say_too_many_input_knots();
    suite::end_program(0);
  }

  // 9. The band around them and its cells.
  mark_band(run.KNOTS);
  const std::int32_t NBCELL = count_band_cells(run.KNOTS);

  // 10. The grid file must be there (its header is not used).
  if (!read_izvor_header()) suite::end_program(0);

  // 11. A concentration at every band knot and every code-4 knot.
  const float R2 = search_radius_base(NBCELL, run.samples.NSAMP);
  if (!interpolate(run, R2)) continuous_input_failed(run.NB4);

  // 12, 13. ZATON.AUX: the new group of Bi-points and INFORM3.AUX.
  continue_second_run(run);
  suite::end_program(0);
}
