// The second run after the interpolation: the new Bi-point group.
#include "continue.hpp"
#include "failure.hpp"
#include "screens.hpp"
#include "zaton.hpp"

namespace dornave {

void continue_second_run(SecondRun& run) {
  static ZatonData zaton;

  // 12. ZATON.AUX as it stands, its mosaic into plane 3.
  read_zaton(zaton, run.KNOTS);

  // Earlier Bi-points on the new input are replaced by it.
  if (drop_replaced(zaton, run.KNOTS) > 0) show_dropped_points_screen();

  // The group of the new Bi-points; none free ends the run, ZATON.AUX as it
  // was.
  const std::int32_t NG = choose_group(zaton);
  if (NG == 0) {
    show_nine_groups_screen();
    return;
  }

  // A ZATON.AUX with more points than this program can read back would
  // stop the next run: the input is not built, ZATON.AUX stays as it was.
  if (records_after_rewrite(zaton, run.NB4) > MAX_POINTS)
    continuous_input_failed(run.NB4);

  // 13. INFORM3.AUX, then the new ZATON.AUX.
  rewrite_zaton(zaton, run.KNOTS, run.CONC, run.NB4, NG);
}

}  // namespace dornave
