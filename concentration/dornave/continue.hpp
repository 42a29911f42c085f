// The two parts of DORNAVE's run that live in their own files.
//
// main.cpp runs the second run up to the interpolation and hands over here:
//   first_run()            when BOUNCON.AUX exists and CENTRE.AUX does not
//                          (first_run.cpp: the two screens, the reduced
//                          ADJUST.AUX, the failure path when ZATON.AUX
//                          cannot be opened);
//   continue_second_run()  after the interpolation succeeded (continue.cpp
//                          with zaton.cpp: read ZATON.AUX into KNOTS plane
//                          3, drop replaced Bi-points, choose the group,
//                          rewrite ZATON.AUX and write INFORM3.AUX).
// Both return when their part of the run is over, also after a screen that
// ends the run; main then ends the program with status 0. Fatal errors and
// the failure path (failure.hpp) end the program themselves.
#pragma once

#include "samples.hpp"

namespace dornave {

void first_run();

// run: GRIDDIM and KNOTS planes 1 and 2 as CENTRE.AUX gave them, NB4 (1 to
// 650) and CONC at every code-4 knot.
void continue_second_run(SecondRun& run);

}  // namespace dornave
