/*
 * Works out where the legend stands beside the grid and lets the user move it; any answer but Y or
 * y returns the unshifted place before the argument callback or the prompt is reached.
 */
#include "legend_shift.hpp"

#include <cstdint>

#include "checked.hpp"
#include "console.hpp"
#include "freeformat.hpp"
#include "grid.hpp"
#include "presko.hpp"

namespace suite::figures {

LegendPlace unshifted_legend() {
  LegendPlace p;
  const float rows = static_cast<float>(GRIDDIM.NROWS);
  p.XLEG = 0.8f * rows + 1.0f;
  p.YLEG = 0.8f * static_cast<float>(sub(GRIDDIM.NCOLS, 1));
  p.RLEG = 0.8f * rows / 30.0f;
  return p;
}

LegendPlace legend_shift_dialogue(float HC, const PreskoArgument& argument,
                                  std::string_view prompt) {
  LegendPlace p = unshifted_legend();
  say("(/,' Do you wish to shift LEGEND? (Y/N): ',$)");
  const char answer = read_answer();
  if (answer != 'Y' && answer != 'y') return p;
  say("(/)");

  if (std::optional<std::string> arg = argument()) run_presko(*arg);

  say(prompt);
  std::int32_t N1 = 0, N2 = 0;
  read_free_or_fail(console(), {N1, N2});
  if (N2 < 0) N2 = 0;
  const float SX = 0.8f * static_cast<float>(N1);
  const float SY = 0.8f * static_cast<float>(N2);
  // A negative N1 drops the usual place and counts from x = 0: N1 = -5 with HC = 1 gives -4 - 25 =
  // -29.
  if (N1 >= 0) p.XLEG = p.XLEG + SX;
  else p.XLEG = SX - 25.0f * HC;
  p.YLEG = p.YLEG - SY;
  return p;
}

}  // namespace suite::figures
